#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "net/aghttp.h"
#include "net/componentexceptions.h"
#include "tests/support/casefile.h"
#include "tests/support/httpservers.h"
#include "tests/support/scriptedserver.h"

namespace vex {
namespace {

using namespace vex::test;
using Lines = std::vector<std::string>;

// Reads a request of Lines lines and its empty line, then sends Response and closes, or with
// KeepOpen stays silent.
Script Answer(const std::string& Response, int Lines = 4, bool KeepOpen = false) {
    Script steps(static_cast<size_t>(Lines) + 1, ReadLine());
    steps.push_back(Send(Response));
    steps.push_back(KeepOpen ? Silent() : Close());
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
    for (const Lines& c :
         std::vector<Lines>{{"http://host", "host", "/", ""},
                            {"HTTP://host:8080/d/f.txt", "host:8080", "/d/f.txt", "f.txt"},
                            {"http://host/v1.2/", "host", "/v1.2/", "index.html"}}) {
        auto http = ClientOf(c[0]);
        EXPECT_EQ((Lines{http->URL(), http->Server(), http->Path(), http->FileName()}), c);
    }
    auto http = ClientOf("http://kept/x.txt");
    for (const std::string url : {"ftp://host/", "http://host/a b", "http://h/\r\nX-Injected: 1"}) {
        SCOPED_TRACE(url);
        EXPECT_THROW(http->SetURL(url), ESocketError);
        EXPECT_EQ(http->Server(), "kept");
    }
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
    for (const TestCase& c : ReadCases(VEX_TEST_DIR "/testdata/http_responses.txt", "get")) {
        SCOPED_TRACE(c.Where);
        ScriptedServer server(Answer(c[0], 4, c.size() > 4 && c[4] == "open"));
        auto http = ClientOf("http://" + server.Address() + "/");
        if (c.size() > 5) http->SetMaxMessageSize(c.Int(5));
        Lines errors;
        http->OnError = [&](TObject*, std::string& Msg) { errors.push_back(Msg); };
        std::string outcome;
        try {
            outcome = std::to_string(http->Get());
        } catch (const ESocketError& e) {
            outcome = e.Message();
            EXPECT_EQ(errors, Lines{outcome});
        }
        EXPECT_EQ((Lines{outcome, BodyOf(*http), std::to_string(http->ResponseHeaders().Count())}),
                  (Lines{c[1], c[2], c[3]}));
        EXPECT_FALSE(http->Connected());
    }
}

// Each chunk is received against its own size while the body counts every byte so far, so a
// later chunk is far past its size: the share reported still ends at a hundred percent.
TEST(HttpGet, ProgressOfAChunkedBodyStaysWithinAHundredPercent) {
    ScriptedServer server(
        Answer("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
               "a\r\n0123456789\r\n1\r\nx\r\n0\r\n\r\n"));
    auto http = ClientOf("http://" + server.Address() + "/");
    std::vector<std::pair<int32_t, int32_t>> progress;
    http->OnProgress = [&](TObject*, int32_t Perc, int32_t Transferred) {
        progress.emplace_back(Perc, Transferred);
    };
    EXPECT_EQ(http->Get(), 200);
    EXPECT_EQ(BodyOf(*http), "0123456789x");
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), std::make_pair(100, 11));
    for (const auto& [percent, transferred] : progress)
        EXPECT_TRUE(percent >= 0 && percent <= 100) << percent << " at " << transferred;
}

// Bytes of every value, longer than one read, so the body is put together from many.
std::string VersionFile() {
    std::string contents = "2.17\r\n2003-05-01\r\n";
    for (int i = 0; i < 40000; ++i)
        contents += static_cast<char>(i * 7 % 256);
    return contents;
}

TEST(HttpWithPythonServer, AFileComesBackWholeAndAMissingOneGives404) {
    PythonHttpServer server;
    server.AddFile("version.txt", VersionFile());
    auto http = ClientOf(server.Url("version.txt"));
    EXPECT_EQ(http->Get(), 200);
    EXPECT_EQ(BodyOf(*http), VersionFile());
    http->SetURL(server.Url("missing.txt"));
    EXPECT_EQ(http->Get(), 404);
    EXPECT_NE(BodyOf(*http).find("File not found"), std::string::npos);
}

// Tinyproxy's configuration can't hold a password with a blank, so the proxy's password is
// "open-sesame"; the exact bytes of "open sesame" are checked against a scripted proxy.
TEST(HttpThroughTinyproxy, TheRightCredentialsReachTheServerAndOthersAreRefused) {
    PythonHttpServer server;
    server.AddFile("version.txt", VersionFile());
    TinyProxyServer proxy("Aladdin", "open-sesame");
    auto http = ClientOf(server.Url("missing.txt"));
    http->SetProxy(proxy.Address());
    http->SetURL(server.Url("version.txt"));  // the proxy stays
    http->SetProxyUserName("Aladdin");
    http->SetProxyPassword("open-sesame");
    EXPECT_EQ(http->Get(), 200);
    EXPECT_EQ(BodyOf(*http), VersionFile());

    http->SetProxyUserName("");
    EXPECT_EQ(http->Get(), 407);
    // Tinyproxy answers wrong credentials with 401 rather than 407.
    http->SetProxyUserName("Aladdin");
    http->SetProxyPassword("open sesame");
    const int32_t refused = http->Get();
    EXPECT_TRUE(refused == 401 || refused == 407) << refused;
    // Without the proxy the request goes to the URL's own server again.
    http->SetProxy("");
    EXPECT_EQ(http->Get(), 200);
}

}  // namespace
}  // namespace vex
