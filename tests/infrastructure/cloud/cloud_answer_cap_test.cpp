// The answer cap holds in memory: an answer without a length, chunked from a
// server that sends as fast as the client takes it, is refused after about
// the cap, not after it was read whole.
#include "platform/cloud_answer_limit.h"
#include "support/cloud/cloud_test_support.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <atomic>
#include <thread>

namespace {

// Answers one request on 127.0.0.1 with an endless chunked body, from its
// own thread like a server of its own, counting what the client took.
class ChunkedFlood {
public:
    ChunkedFlood() {
        _listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(_listener, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(_listener, 1) != 0 ||
            ::getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("no loopback port");
        _port = ntohs(address.sin_port);
        _thread = std::thread([this] { serve(); });
    }
    ~ChunkedFlood() {
        _stop = true;
        ::shutdown(_listener, SHUT_RDWR);
        if (_client >= 0) ::shutdown(_client, SHUT_RDWR);
        _thread.join();
        ::close(_listener);
    }

    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/v1/documents").arg(_port)); }
    qint64 sent() const { return _sent; }
    bool ended() const { return _ended; }

private:
    void serve() {
        _client = ::accept(_listener, nullptr, nullptr);
        if (_client < 0) return;
        std::string request;
        char buffer[4096];
        while (request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t got = ::recv(_client, buffer, sizeof buffer, 0);
            if (got <= 0) break;
            request.append(buffer, size_t(got));
        }
        const std::string head =
            "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n";
        ::send(_client, head.data(), head.size(), MSG_NOSIGNAL);
        const std::string chunk = "10000\r\n" + std::string(0x10000, ' ') + "\r\n";
        // 300 MB at most; the client's abort ends it sooner.
        for (int n = 0; n < 4800 && !_stop; ++n) {
            const ssize_t written = ::send(_client, chunk.data(), chunk.size(), MSG_NOSIGNAL);
            if (written <= 0) break;
            _sent += written;
        }
        _ended = true;
        ::close(_client.exchange(-1));
    }

    int _listener = -1;
    std::atomic<int> _client{-1};
    quint16 _port = 0;
    std::thread _thread;
    std::atomic<bool> _stop{false};
    std::atomic<bool> _ended{false};
    std::atomic<qint64> _sent{0};
};

// A read, and a request with a body (which Qt starts later): both hold the
// transport back at the cap.
TEST(CloudAnswerCap, AChunkedFloodIsRefusedAfterAboutTheCap) {
    for (const bool withBody : {false, true}) {
        SCOPED_TRACE(withBody ? "POST" : "GET");
        ChunkedFlood flood;
        QNetworkAccessManager network;
        const QNetworkRequest request(flood.url());
        std::unique_ptr<QNetworkReply> reply(withBody ? network.sendCustomRequest(request, "POST", "{}")
                                                      : network.get(request));
        const std::shared_ptr<bool> tooLarge = platform::capAnswerSize(reply.get());
        // An aborted reply reads as not finished; its signal still comes.
        bool finished = false;
        QObject::connect(reply.get(), &QNetworkReply::finished, [&finished] { finished = true; });
        ASSERT_TRUE(test_support::processUntil([&finished] { return finished; }, std::chrono::seconds(30)));
        EXPECT_TRUE(*tooLarge);
        // What the kernel buffers on both ends of the loopback comes on top of the cap.
        EXPECT_LT(flood.sent(), platform::kCloudAnswerLimitBytes + qint64(16) * 1024 * 1024) << flood.sent();
        EXPECT_TRUE(test_support::processUntil([&] { return flood.ended(); }, std::chrono::seconds(5)));
    }
}

// An answer of exactly the cap is read whole; one byte more is too large.
TEST(CloudAnswerCap, TheCapItselfFitsAndOneByteMoreDoesNot) {
    const qint64 limit = 64 * 1024;
    for (const qint64 size : {limit, limit + 1}) {
        SCOPED_TRACE(size);
        test_support::FakeCloudServer server;
        server.setMisbehaviour([size](const test_support::FakeCloudServer::Request&) {
            using Reply = test_support::FakeCloudServer::Reply;
            return std::optional<Reply>(Reply{200, QByteArray(size, 'x'), "application/json", Reply::Send::untilClose});
        });
        QNetworkAccessManager network;
        std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(QUrl(server.baseUrl() + "/v1/x"))));
        const std::shared_ptr<bool> tooLarge = platform::capAnswerSize(reply.get(), limit);
        bool finished = false;
        QObject::connect(reply.get(), &QNetworkReply::finished, [&finished] { finished = true; });
        ASSERT_TRUE(test_support::processUntil([&finished] { return finished; }));
        EXPECT_EQ(*tooLarge, size > limit);
        if (size == limit) {
            EXPECT_EQ(reply->readAll().size(), limit);
        }
    }
}

}  // namespace
