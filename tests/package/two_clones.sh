# Sourced by the checks that build the last commit twice and compare what
# the two builds make: clones in two folders of different names and lengths,
# so that no path of the build can reach the result unnoticed. Takes the
# source folder as $1; outside a git checkout there is no commit to clone,
# and the check is skipped (status 77).
two_clones_source=$1
commit=$(git -C "$two_clones_source" rev-parse --verify -q HEAD 2>/dev/null) ||
    { echo "not a git checkout: no commit to build twice"; exit 77; }
scratch=$(mktemp -d "${TMPDIR:-/tmp}/kestrelle-reproducible.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
trap 'exit 1' INT TERM HUP
first_clone="$scratch/k"
second_clone="$scratch/another-folder/with-a-much-longer-name"

# run_in_clone CLONE SCRIPT: clones the commit into CLONE and runs SCRIPT, a
# path inside the clone; a failure ends the check with the log's last lines.
run_in_clone() {
    git clone -q --no-checkout "$two_clones_source" "$1"
    git -C "$1" checkout -q --detach "$commit"
    if ! "$1/$2" >"$1.log" 2>&1; then
        tail -n 40 "$1.log" >&2
        echo "FAIL: $2 failed in $1" >&2
        exit 1
    fi
}
