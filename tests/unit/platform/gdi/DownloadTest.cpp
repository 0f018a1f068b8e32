// Downloading an address into a file from a loopback server in this process: the body lands
// only after a success, redirects are followed, failures leave no file behind, and a server
// that stalls ends the download within seconds.
#include "gdi/Download.h"

#include "core/CString.h"

#include "support/LoopbackHttpServer.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

LoopbackHttpServer::Response Serve(const std::string& path)
{
    if (path == "/picture.png")
        return {200, std::string("\x89PNG body\0with a zero", 21), ""};
    if (path == "/moved")
        return {302, "", "/picture.png"};
    if (path == "/empty")
        return {200, "", ""};
    if (path == "/loop")
        return {302, "", "/loop"};
    return {404, "not here", ""};
}

HRESULT Download(const std::string& url, const std::string& file)
{
    return URLDownloadToFileW(nullptr, CString::FromUtf8(url), CString::FromUtf8(file), 0, nullptr);
}

// Files in the folder other than the ones named, so that no partial file is left behind.
size_t FileCount(const TempDir& dir)
{
    size_t n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path()))
        ++n;
    return n;
}

TEST(Download, SuccessesWriteTheWholeBody)
{
    LoopbackHttpServer server(Serve);
    TempDir dir;
    struct Case {
        const char* path;
        std::string body;
    } cases[] = {
        {"/picture.png", std::string("\x89PNG body\0with a zero", 21)},
        {"/moved", std::string("\x89PNG body\0with a zero", 21)},
        {"/empty", ""},
    };
    for (const Case& c : cases) {
        const std::string file = dir / "out.bin";
        WriteFile(file, "old bytes");
        EXPECT_EQ(Download(server.Url(c.path), file), S_OK) << c.path;
        EXPECT_EQ(ReadFile(file), c.body) << c.path;
        EXPECT_EQ(FileCount(dir), 1u) << c.path;
    }
    EXPECT_EQ(server.Requests("/picture.png"), 2) << "once directly, once through the redirect";
    EXPECT_EQ(std::filesystem::status(dir / "out.bin").permissions() & std::filesystem::perms::others_read,
              std::filesystem::perms::others_read);
}

TEST(Download, FailuresLeaveNoFileAndKeepAnOldOne)
{
    LoopbackHttpServer server(Serve);
    TempDir dir;
    const std::string kept = dir / "kept.bin";
    WriteFile(kept, "old bytes");
    // A port that nobody listens on: a server started and stopped again.
    int closedPort = 0;
    {
        LoopbackHttpServer gone(Serve);
        closedPort = gone.port();
    }
    const std::string closed = "http://127.0.0.1:" + std::to_string(closedPort) + "/picture.png";
    struct Case {
        std::string url;
        std::string file;
        HRESULT result;
    } cases[] = {
        {server.Url("/missing.png"), dir / "a.bin", INET_E_DOWNLOAD_FAILURE},
        {server.Url("/missing.png"), kept, INET_E_DOWNLOAD_FAILURE},
        {server.Url("/loop"), dir / "b.bin", INET_E_DOWNLOAD_FAILURE},
        {closed, dir / "c.bin", INET_E_RESOURCE_NOT_FOUND},
        {"https://127.0.0.1:" + std::to_string(server.port()) + "/picture.png", dir / "d.bin", INET_E_DOWNLOAD_FAILURE},
        {"file:///etc/passwd", dir / "e.bin", INET_E_UNKNOWN_PROTOCOL},
        {"ftp://127.0.0.1/x", dir / "f.bin", INET_E_UNKNOWN_PROTOCOL},
        {server.Url("/picture.png"), dir / "no-such-folder/g.bin", INET_E_DOWNLOAD_FAILURE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Download(c.url, c.file), c.result) << c.url;
        if (c.file != kept) {
            EXPECT_FALSE(Exists(c.file)) << c.url;
        }
    }
    EXPECT_EQ(ReadFile(kept), "old bytes");
    EXPECT_EQ(FileCount(dir), 1u) << "no partial file is left";
    EXPECT_EQ(URLDownloadToFileW(nullptr, nullptr, u"x", 0, nullptr), E_INVALIDARG);
    EXPECT_EQ(URLDownloadToFileW(nullptr, u"http://127.0.0.1/", nullptr, 0, nullptr), E_INVALIDARG);
}

// A loopback server that takes one connection, sends what it is given and then nothing more,
// holding the connection open until it goes out of scope.
class StalledServer {
public:
    explicit StalledServer(std::string sent) : m_sent(std::move(sent))
    {
        m_listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_listener < 0 || bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            listen(m_listener, 4) != 0 || getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("cannot listen on 127.0.0.1");
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] {
            pollfd waiting{m_listener, POLLIN, 0};
            while (!m_stop && poll(&waiting, 1, 50) <= 0) {
            }
            const int client = m_stop ? -1 : accept(m_listener, nullptr, nullptr);
            if (client >= 0 && !m_sent.empty())
                send(client, m_sent.data(), m_sent.size(), MSG_NOSIGNAL);
            while (!m_stop)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (client >= 0)
                close(client);
        });
    }
    ~StalledServer()
    {
        m_stop = true;
        m_thread.join();
        close(m_listener);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/back.png"; }

private:
    std::string m_sent;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// A server that never answers, or stops in the middle of the body, ends the download within
// seconds (the low-speed limit), not after the whole-transfer limit of a minute.
TEST(Download, AStalledServerEndsTheDownloadWithinSeconds)
{
    TempDir dir;
    const char* cases[] = {"", "HTTP/1.0 200 OK\r\nContent-Length: 100000\r\n\r\nthe first bytes"};
    for (const char* sent : cases) {
        StalledServer server(sent);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(Download(server.Url(), dir / "back.png"), INET_E_DOWNLOAD_FAILURE) << sent;
        const auto seconds =
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start).count();
        EXPECT_LT(seconds, 20) << sent;
        EXPECT_EQ(FileCount(dir), 0u) << sent;
    }
}

} // namespace
