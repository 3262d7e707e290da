# What the package tests share, sourced with their arguments BUILD_DIR
# VERSION: a scratch folder removed when the test ends, failures counted
# rather than fatal, and the package that build_test_package.sh made.
build=$1
version=$2

scratch=$(mktemp -d "${TMPDIR:-/tmp}/kestrelle-package-test.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
trap 'exit 1' INT TERM HUP
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
give_up() { echo "FAIL: $*" >&2; exit 1; }

arch=$(dpkg --print-architecture)
deb="$build/package-test/kestrelle_${version}_${arch}.deb"
[ -f "$deb" ] || give_up "no package ${deb##*/}: build_test_package.sh makes it"
