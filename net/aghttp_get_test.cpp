#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/aghttp.h"
#include "net/componentexceptions.h"
#include "tests/support/scriptedserver.h"

namespace vex {
namespace {

using namespace vex::test;
using Lines = std::vector<std::string>;

// Reads a request of Lines lines and its empty line, then sends Response and closes.
Script Answer(const std::string& Response, int Lines = 4) {
    Script steps(static_cast<size_t>(Lines) + 1, ReadLine());
    steps.push_back(Send(Response));
    steps.push_back(Close());
    return steps;
}

// A client whose time-out is the watchdog of every wait.
std::unique_ptr<TagHTTP> ClientOf(const std::string& URL) {
    auto http = std::make_unique<TagHTTP>(nullptr);
    http->SetWinsockLoaded(true);
    http->SetTimeOut(10);
    http->SetURL(URL);
    return http;
}

std::string BodyOf(TagHTTP& Http) {
    return std::string(Http.Body().Memory(), static_cast<size_t>(Http.Body().Size()));
}

TEST(HttpUrl, SplitsServerPathAndFileNameAndRefusesWhatCantBeSent) {
    const std::vector<Lines> cases = {
        {"http://host", "host", "/", ""},
        {"HTTP://host:8080/d/f.txt", "host:8080", "/d/f.txt", "f.txt"},
        {"http://host/v1.2/", "host", "/v1.2/", "index.html"}};
    for (const Lines& c : cases) {
        auto http = ClientOf(c[0]);
        EXPECT_EQ((Lines{http->URL(), http->Server(), http->Path(), http->FileName()}), c);
    }
    for (const std::string url : {"ftp://host/", "http://host/a b", "http://h/\r\nX-Injected: 1"}) {
        SCOPED_TRACE(url);
        auto http = ClientOf("http://kept/x.txt");
        EXPECT_THROW(http->SetURL(url), ESocketError);
        EXPECT_EQ(http->Server(), "kept");
    }
    auto http = ClientOf("http://kept/");
    EXPECT_THROW(http->SetProxy("proxyhost"), ESocketError);
    EXPECT_THROW(http->SetUserAgent("a\r\nX-Injected: 1"), EInvalidOperation);
}

TEST(HttpRequest, NamesPathAndServerDirectlyAndTheWholeUrlThroughAProxy) {
    ScriptedServer server(Answer("HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nok", 5));
    auto http = ClientOf("http://" + server.Address() + "/dir/file.txt");
    http->SetUserAgent("Vexbane/1");
    EXPECT_EQ(http->Get(), 200);
    EXPECT_EQ(server.Received(), "GET /dir/file.txt HTTP/1.0\r\nHost: " + server.Address() +
                                     "\r\nAccept: */*\r\nUser-Agent: Vexbane/1\r\n"
                                     "Connection: close\r\n\r\n");

    ScriptedServer proxy(Answer("HTTP/1.0 200 OK\r\n\r\nok", 5));
    http = ClientOf("http://origin.test:8080/dir/file.txt");
    http->SetProxy(proxy.Address());
    http->SetProxyUserName("Aladdin");
    http->SetProxyPassword("open sesame");
    EXPECT_EQ(http->Get(), 200);
    EXPECT_EQ(BodyOf(*http), "ok");
    EXPECT_EQ(proxy.Received(),
              "GET http://origin.test:8080/dir/file.txt HTTP/1.0\r\nHost: origin.test:8080\r\n"
              "Proxy-Authorization: Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ==\r\nAccept: */*\r\n"
              "Connection: close\r\n\r\n");
}

// Framing from a hostile server: what can't be trusted fails after OnError, keeping what came.
TEST(HttpGet, ReadsTheFinalResponseAndFailsOnFramingItCantTrust) {
    struct Case {
        std::string Response;
        std::string Outcome;  // the status code, or the failure
        std::string Body;
        int32_t HeaderLines = 0;
    };
    const std::string ok = "HTTP/1.1 200 OK\r\n";
    const std::string chunked = ok + "Transfer-Encoding: chunked\r\n\r\n";
    const std::vector<Case> cases = {
        {chunked + "5;x=1\r\nhello\r\n3\r\nabc\r\n0\r\nX-Sum: 1\r\n\r\n", "200", "helloabc", 3},
        {"HTTP/1.0 404 Not Found\r\n\r\nno such file", "404", "no such file", 2},
        {ok + "Content-Length: 3\r\nContent-Length: 3\r\n\r\nabcdef", "200", "abc", 4},
        {ok + "Content-Length: 3, 03\r\n\r\nabc", "200", "abc", 3},
        {"HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 102 Processing\r\nX: 1\r\n\r\n" + ok +
             "Content-Length: 2\r\n\r\nok",
         "200", "ok", 3},
        {ok + "Content-Length: 3\r\nContent-Length: 10\r\n\r\nabcdefghij",
         "Conflicting Content-Length values", "", 4},
        {ok + "Content-Length: -5\r\n\r\nabc", "Invalid Content-Length \"-5\"", "", 3},
        {ok + "Content-Length: 12abc\r\n\r\nabc", "Invalid Content-Length \"12abc\"", "", 3},
        {ok + "Content-Length: 2,\r\n\r\nab", "Invalid Content-Length \"2,\"", "", 3},
        {ok + "Content-Le", "Connection closed in the response headers", "", 1},
        {ok + "Content-Length: 10\r\n\r\nabc", "Connection closed after 3 of 10 bytes", "abc", 3},
        {chunked + "5\r\nhello\r\nzz\r\n", "Invalid chunk size \"zz\"", "hello", 3},
        {ok + "Content-Length: 67108865\r\n\r\n", "Response body longer than 67108864 bytes", "",
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Response);
        ScriptedServer server(Answer(c.Response));
        auto http = ClientOf("http://" + server.Address() + "/");
        Lines errors;
        http->OnError = [&](TObject*, std::string& Msg) { errors.push_back(Msg); };
        std::string outcome;
        try {
            outcome = std::to_string(http->Get());
        } catch (const ESocketError& e) {
            outcome = e.Message();
            EXPECT_EQ(errors, Lines{outcome});
        }
        EXPECT_EQ(outcome, c.Outcome);
        EXPECT_EQ(BodyOf(*http), c.Body);
        EXPECT_EQ(http->ResponseHeaders().Count(), c.HeaderLines);
        EXPECT_FALSE(http->Connected());
    }
}

TEST(HttpGet, EndlessInterimResponsesAreRefused) {
    std::string interim;
    for (int i = 0; i <= 10; ++i)
        interim += "HTTP/1.1 100 Continue\r\n\r\n";
    ScriptedServer server(Answer(interim + "HTTP/1.1 200 OK\r\n\r\n"));
    auto http = ClientOf("http://" + server.Address() + "/");
    EXPECT_THROW(http->Get(), ESocketError);
}

TEST(HttpGet, ACountOfZeroReturnsWithoutWaitingForTheClose) {
    Script script = Answer("HTTP/1.0 204 No Content\r\nContent-Length: 0\r\n\r\n");
    script.back() = Silent();
    ScriptedServer server(script);
    auto http = ClientOf("http://" + server.Address() + "/");
    http->SetTimeOut(5);
    EXPECT_EQ(http->Get(), 204);
}

}  // namespace
}  // namespace vex
