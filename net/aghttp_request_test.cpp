#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/aghttp.h"
#include "net/componentexceptions.h"
#include "platform/core/exceptions.h"
#include "tests/support/scriptedserver.h"

namespace vex {
namespace {

using namespace vex::test;

// Reads a request of Lines lines and its empty line, then answers "ok".
Script AnswerRequest(int Lines) {
    Script steps;
    for (int i = 0; i <= Lines; ++i)
        steps.push_back(ReadLine());
    steps.push_back(Send("HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nok"));
    return steps;
}

std::unique_ptr<TagHTTP> Client() {
    auto http = std::make_unique<TagHTTP>(nullptr);
    http->SetWinsockLoaded(true);
    http->SetTimeOut(10);
    return http;
}

TEST(HttpUrl, SplitsServerPathAndFileName) {
    struct Case {
        std::string URL, Server, Path, FileName;
    };
    const std::vector<Case> cases = {
        {"http://host", "host", "/", ""},
        {"HTTP://host:8080/dir/file.txt", "host:8080", "/dir/file.txt", "file.txt"},
        {"hTtP://host/dir/", "host", "/dir/", ""},
        {"http://host/v1.2/", "host", "/v1.2/", "index.html"},
        {"http://host/noext", "host", "/noext", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.URL);
        TagHTTP http(nullptr);
        http.SetURL(c.URL);
        EXPECT_EQ(http.URL(), c.URL);
        EXPECT_EQ(http.Server(), c.Server);
        EXPECT_EQ(http.Path(), c.Path);
        EXPECT_EQ(http.FileName(), c.FileName);
    }
}

TEST(HttpUrl, AnotherSchemeOrAnUnsendableUrlIsInvalidAndChangesNothing) {
    const std::vector<std::string> urls = {"ftp://host/",
                                           "http:/",
                                           "",
                                           "http://host/a b",
                                           "http://host/\r\nX-Injected: 1",
                                           std::string("http://h/\0", 10)};
    for (const std::string& url : urls) {
        SCOPED_TRACE(url);
        TagHTTP http(nullptr);
        http.SetURL("http://kept/x.txt");
        std::vector<std::string> errors;
        http.OnError = [&](TObject*, std::string& Msg) { errors.push_back(Msg); };
        EXPECT_THROW(http.SetURL(url), ESocketError);
        EXPECT_EQ(errors, std::vector<std::string>{"Invalid URL"});
        EXPECT_EQ(http.URL(), "http://kept/x.txt");
        EXPECT_EQ(http.Server(), "kept");
    }
}

TEST(HttpProxy, NamesTheServerWhileSetAndAProxyWithoutAPortIsRefused) {
    TagHTTP http(nullptr);
    http.SetProxy("127.0.0.1:3128");
    http.SetURL("http://origin.test/file.txt");
    EXPECT_EQ(http.Server(), "127.0.0.1:3128");
    http.SetProxy("");
    EXPECT_EQ(http.Server(), "origin.test");

    std::string seen;
    http.OnError = [&](TObject*, std::string& Msg) { seen = Msg; };
    EXPECT_THROW(http.SetProxy("proxyhost"), ESocketError);
    EXPECT_EQ(seen, "Proxy port is required");
    EXPECT_EQ(http.Proxy(), "");
}

TEST(HttpUserAgent, ALineBreakIsRefused) {
    TagHTTP http(nullptr);
    EXPECT_THROW(http.SetUserAgent("a\r\nX-Injected: 1"), EInvalidOperation);
    EXPECT_EQ(http.UserAgent(), "");
}

TEST(HttpRequest, DirectlyNamesThePathAndTheServer) {
    ScriptedServer server(AnswerRequest(5));
    auto http = Client();
    http->SetURL("http://" + server.Address() + "/dir/file.txt");
    http->SetUserAgent("Vexbane/1");
    int sending = 0;
    http->OnSending = [&](TObject*) { ++sending; };
    EXPECT_EQ(http->Get(), 200);
    EXPECT_EQ(sending, 1);
    EXPECT_EQ(server.Received(),
              "GET /dir/file.txt HTTP/1.0\r\n"
              "Host: " +
                  server.Address() +
                  "\r\n"
                  "Accept: */*\r\n"
                  "User-Agent: Vexbane/1\r\n"
                  "Connection: close\r\n"
                  "\r\n");
}

TEST(HttpRequest, ThroughAProxyNamesTheUrlAsGivenAndHostTheOriginServer) {
    ScriptedServer proxy(AnswerRequest(5));
    auto http = Client();
    http->SetProxy(proxy.Address());
    http->SetURL("http://origin.test:8080/dir/file.txt");
    http->SetProxyUserName("Aladdin");
    http->SetProxyPassword("open sesame");
    EXPECT_EQ(http->Get(), 200);
    EXPECT_EQ(proxy.Received(),
              "GET http://origin.test:8080/dir/file.txt HTTP/1.0\r\n"
              "Host: origin.test:8080\r\n"
              "Proxy-Authorization: Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ==\r\n"
              "Accept: */*\r\n"
              "Connection: close\r\n"
              "\r\n");
}

TEST(HttpRequest, AskingForTheRootOrALongPathNamesItWhole) {
    for (const std::string& path : {std::string(), "/" + std::string(5000, 'p') + ".txt"}) {
        SCOPED_TRACE(path.size());
        ScriptedServer server(AnswerRequest(4));
        auto http = Client();
        http->SetURL("http://" + server.Address() + path);
        EXPECT_EQ(http->Get(), 200);
        ASSERT_FALSE(server.ReceivedLines().empty());
        EXPECT_EQ(server.ReceivedLines()[0], "GET " + (path.empty() ? "/" : path) + " HTTP/1.0");
    }
}

}  // namespace
}  // namespace vex
