"""Scripts before a page's own, for an engine whose driver has no command
for them (WebDriver classic, as WebKitWebDriver speaks it): a small web
server on 127.0.0.1 that passes every request on to the page's own server
and puts the scripts at the top of each HTML document it hands back, so
that the browser runs them first, as it parses the page.

The page comes from this server's origin (its own port) instead of the
page server's; its files and everything else are the page server's.
"""
import functools
import http.client
import http.server
import threading
import urllib.parse

# Hop-by-hop headers, and the length, which the injection changes.
_NOT_PASSED = {"connection", "keep-alive", "transfer-encoding", "content-length"}


def _script_tags(scripts):
    # "</" would end a script element early; "<\/" means the same in script.
    return "".join("<script>%s</script>\n" % source.replace("</", "<\\/")
                   for source in scripts).encode()


def inject(document, scripts):
    """The HTML `document` (bytes) with `scripts` first in its head, or at
    its very start when it has no head element."""
    tags = _script_tags(scripts)
    lowered = document.lower()
    head = lowered.find(b"<head")
    if head >= 0:
        end = lowered.find(b">", head)
        if end >= 0:
            return document[:end + 1] + b"\n" + tags + document[end + 1:]
    return tags + document


class _PassingHandler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"

    def __init__(self, *arguments, upstream, scripts, **options):
        self.upstream = upstream
        self.scripts = scripts
        super().__init__(*arguments, **options)

    def log_message(self, *arguments):
        pass

    def _pass(self, with_body):
        connection = http.client.HTTPConnection(*self.upstream, timeout=30)
        try:
            headers = {name: value for name, value in self.headers.items()
                       if name.lower() not in _NOT_PASSED and name.lower() != "host"}
            connection.request(self.command, self.path, headers=headers)
            response = connection.getresponse()
            body = response.read()
        finally:
            connection.close()
        if (response.headers.get_content_type() == "text/html" and with_body
                and response.status == 200):
            body = inject(body, self.scripts)
        self.send_response(response.status, response.reason)
        for name, value in response.headers.items():
            if name.lower() not in _NOT_PASSED:
                self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if with_body:
            self.wfile.write(body)

    def do_GET(self):
        self._pass(True)

    def do_HEAD(self):
        self._pass(False)


class PageInjector:
    """Serves `url`'s origin through itself with `scripts` in every HTML
    document, until stop()."""

    def __init__(self, url, scripts):
        parts = urllib.parse.urlsplit(url)
        self.path = urllib.parse.urlunsplit(("", "", parts.path or "/", parts.query, ""))
        handler = functools.partial(_PassingHandler, upstream=(parts.hostname, parts.port or 80),
                                    scripts=list(scripts))
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.server.daemon_threads = True
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def url(self):
        """The page's address through this server."""
        return "http://127.0.0.1:%d%s" % (self.server.server_address[1], self.path)

    def stop(self):
        self.server.shutdown()
        self.server.server_close()
