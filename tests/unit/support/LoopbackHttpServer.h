// A tiny HTTP/1.0 server for tests, in the test process: it listens on 127.0.0.1 only, on a
// free port, answers each request from a handler, counts the requests per path, and stops by
// itself after a time limit or when it goes out of scope.
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

// Answers HTTP requests on a thread of its own, so a test can run a real client against it. Serve
// accepts one connection at a time and hands it to Answer, which reads the request head, counts
// the path, asks the handler and sends the reply. The counts are shared between the threads under
// m_lock, and the stop flag is atomic. The handler runs on the server thread, so what it shares
// with the test needs its own protection.
class LoopbackHttpServer {
public:
    struct Response {
        int status = 200;
        std::string body;
        std::string location; // a Location header when not empty
    };
    using Handler = std::function<Response(const std::string& path)>;

    explicit LoopbackHttpServer(Handler handler, std::chrono::seconds limit = std::chrono::seconds(60))
        : m_handler(std::move(handler)), m_deadline(std::chrono::steady_clock::now() + limit)
    {
        m_listener = socket(AF_INET, SOCK_STREAM, 0);
        if (m_listener < 0)
            throw std::runtime_error("socket failed");
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free one; getsockname then reads the choice back into
        // address.
        address.sin_port = 0;
        socklen_t length = sizeof address;
        if (bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            listen(m_listener, 8) != 0 ||
            getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            // The destructor does not run when a constructor throws, so the socket is closed here.
            close(m_listener);
            throw std::runtime_error("cannot listen on 127.0.0.1");
        }
        m_port = ntohs(address.sin_port);
        // Started last, because Serve uses the listener at once.
        m_thread = std::thread([this] { Serve(); });
    }
    ~LoopbackHttpServer()
    {
        // Serve looks at the flag between connections and waits at most 50 ms for one. The
        // listener is closed only after the join, as the thread still polls it until then.
        m_stop = true;
        m_thread.join();
        close(m_listener);
    }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int port() const { return m_port; }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }
    int Requests(const std::string& path) const
    {
        std::lock_guard<std::mutex> guard(m_lock);
        auto found = m_requests.find(path);
        return found == m_requests.end() ? 0 : found->second;
    }

private:
    void Serve()
    {
        while (!m_stop && std::chrono::steady_clock::now() < m_deadline) {
            pollfd waiting{m_listener, POLLIN, 0};
            if (poll(&waiting, 1, 50) <= 0)
                continue;
            const int client = accept(m_listener, nullptr, nullptr);
            if (client < 0)
                continue;
            Answer(client);
            close(client);
        }
    }

    void Answer(int client)
    {
        std::string request;
        char buffer[1024];
        // Stops at the blank line that ends the head; a request body is not waited for.
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384) {
            pollfd readable{client, POLLIN, 0};
            // A client silent for 300 ms is dropped unanswered and uncounted, so it cannot block
            // the server for long.
            if (poll(&readable, 1, 300) <= 0)
                return;
            const ssize_t n = recv(client, buffer, sizeof buffer, 0);
            if (n <= 0)
                return;
            request.append(buffer, size_t(n));
        }
        // In "GET /a HTTP/1.0" the blanks are at 3 and 6, so start is 4 and the path "/a". Without
        // any blank, npos + 1 wraps to 0 and the path stays empty.
        const size_t start = request.find(' ') + 1, end = request.find(' ', start);
        const std::string path = start > 0 && end != std::string::npos ? request.substr(start, end - start) : "";
        {
            // Counted before the reply goes out, so a client that has its answer finds the request
            // counted. The lock ends before the handler runs, which may therefore call Requests
            // itself.
            std::lock_guard<std::mutex> guard(m_lock);
            ++m_requests[path];
        }
        const Response response = m_handler(path);
        std::string out = "HTTP/1.0 " + std::to_string(response.status) +
                          " Status\r\nContent-Length: " + std::to_string(response.body.size()) +
                          "\r\nConnection: close\r\n";
        if (!response.location.empty())
            out += "Location: " + response.location + "\r\n";
        out += "\r\n" + response.body;
        for (size_t sent = 0; sent < out.size();) {
            // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a connection
            // closed by the client into an error instead of a signal that would end the test
            // process.
            const ssize_t n = send(client, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
            if (n <= 0)
                return;
            sent += size_t(n);
        }
    }

    Handler m_handler;
    std::chrono::steady_clock::time_point m_deadline;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_lock;
    std::map<std::string, int> m_requests;
    std::thread m_thread;
};
