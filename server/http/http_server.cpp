#include "server/http/http_server.h"

#include <sched.h>
#include <sys/ioctl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <unordered_map>
#include <vector>

#include "core/text/text_utils.h"
#include "server/http/head_scan.h"

namespace server {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {

using Clock = std::chrono::steady_clock;
using Parser = http::request_parser<http::string_body>;

constexpr int kHttp11 = 11;
// What an idle connection reads at first; the buffer only grows for a request that needs it.
constexpr std::size_t kFirstRead = 4096;
// Room in the receive buffer beyond one head and one body: chunk lines and a pipelined start.
constexpr std::size_t kBufferSlack = 4096;
// After a refused request the client may still be sending; its bytes are read and dropped
// for a moment, so that closing does not reset the connection before the reply is read.
constexpr auto kLingerTime = std::chrono::seconds(2);
constexpr std::size_t kLingerBytes = 64 * 1024;
constexpr auto kAcceptRetry = std::chrono::milliseconds(50);
constexpr auto kStopSweep = std::chrono::milliseconds(100);
constexpr std::string_view kMappedIpv4Prefix = "::ffff:";
constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";

enum Status {
    kBadRequest = 400,
    kPayloadTooLarge = 413,
    kExpectationFailed = 417,
    kHeadersTooLarge = 431,
    kNotImplemented = 501,
    kVersionNotSupported = 505,
};

std::size_t usableCpus() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) != 0) return 1;
    return static_cast<std::size_t>(std::max(1, CPU_COUNT(&set)));
}

std::string_view view(beast::string_view text) { return {text.data(), text.size()}; }

// A field value without HTTP's optional blanks around it.
std::string_view trimmed(beast::string_view text) { return core::trimmed(view(text), core::kHttpBlanks); }

bool isExactly(beast::string_view text, std::string_view word) {
    std::string_view value = trimmed(text);
    return beast::iequals(beast::string_view(value.data(), value.size()), beast::string_view(word.data(), word.size()));
}

// A parser error the client caused, as the status that answers it.
int statusOfParseError(const beast::error_code& error) {
    if (error == http::error::header_limit) return kHeadersTooLarge;
    if (error == http::error::body_limit) return kPayloadTooLarge;
    return kBadRequest;
}

bool isTokenChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

bool isVisible(char c) { return c > ' ' && c < '\x7f'; }

// The parser refuses a request line whose version it does not speak the same way as one
// that is no request line at all. This tells them apart on the bytes it refused: a method,
// one space, a target, one space, "HTTP/" with a digit, a dot and a digit, and then the
// line's end (or nothing yet). Only such a line is answered 505; anything else stays a 400.
bool otherVersion(std::string_view line) {
    std::size_t at = 0;
    while (at < line.size() && isTokenChar(line[at])) ++at;
    if (at == 0 || at >= line.size() || line[at] != ' ') return false;
    const std::size_t target = ++at;
    while (at < line.size() && isVisible(line[at])) ++at;
    if (at == target || at >= line.size() || line[at] != ' ') return false;
    std::string_view version = line.substr(at + 1);
    constexpr std::string_view kName = "HTTP/";
    constexpr std::size_t kVersionSize = 8;
    if (version.size() < kVersionSize || !version.starts_with(kName) ||
        !std::isdigit(static_cast<unsigned char>(version[kName.size()])) || version[kName.size() + 1] != '.' ||
        !std::isdigit(static_cast<unsigned char>(version[kName.size() + 2]))) {
        return false;
    }
    const std::string_view rest = version.substr(kVersionSize);
    const std::string_view end = rest.substr(0, std::min<std::size_t>(rest.size(), 2));
    return std::string_view("\r\n").starts_with(end);
}

// The client left or took too long: nothing is answered.
bool connectionLost(const beast::error_code& error) {
    return error == beast::error::timeout || error == http::error::end_of_stream ||
           error == http::error::partial_message || error == asio::error::eof ||
           error == asio::error::operation_aborted || error.category() == asio::error::get_system_category();
}

bool isPlainDecimal(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The parser refuses a second Transfer-Encoding line after "chunked", and one with a
// Content-Length, as the same error. Told apart on the bytes it refused: with a length it
// is a 400, and codings that end in "chunked" are a coding besides it (501); else a 400.
int statusOfBadCoding(std::string_view head) {
    if (!fieldValues(head, "Content-Length").empty()) return kBadRequest;
    const auto codings = transferCodings(head);
    const bool endsChunked = !codings.empty() && beast::iequals(beast::string_view(codings.back().data(),
                                                                                     codings.back().size()),
                                                                  "chunked");
    return endsChunked ? kNotImplemented : kBadRequest;
}

// Framing rules the parser leaves to the server; 0 when the head is acceptable.
int checkHead(const Parser& parser, const ConnectionLimits& limits) {
    const auto& head = parser.get();
    // The parser takes "5, 5" as 5; a proxy may take it as no length at all.
    const auto lengths = head.equal_range(http::field::content_length);
    for (auto length = lengths.first; length != lengths.second; ++length) {
        if (!isPlainDecimal(trimmed(length->value()))) return kBadRequest;
    }
    const auto fields = static_cast<std::size_t>(std::distance(head.begin(), head.end()));
    if (fields > limits.maxHeaderCount) return kHeadersTooLarge;
    // HTTP/1.1 names exactly one host; two can make a proxy and this server disagree.
    const std::size_t hosts = head.count(http::field::host);
    if (hosts > 1 || (head.version() == kHttp11 && hosts != 1)) return kBadRequest;
    if (head.count(http::field::transfer_encoding) > 0) {
        // Only "chunked" alone says where the body ends; with anything else, or with an
        // HTTP/1.0 request, the next request could start anywhere.
        if (head.version() < kHttp11 || !parser.chunked()) return kBadRequest;
        if (head.count(http::field::transfer_encoding) != 1 ||
            !isExactly(head[http::field::transfer_encoding], "chunked")) {
            return kNotImplemented;
        }
    }
    if (head.count(http::field::expect) > 0 && head.version() == kHttp11) {
        if (head.count(http::field::expect) != 1 || !isExactly(head[http::field::expect], "100-continue")) {
            return kExpectationFailed;
        }
    }
    return 0;
}

std::string peerAddress(const tcp::socket& socket) {
    beast::error_code error;
    auto endpoint = socket.remote_endpoint(error);
    if (error) return {};
    std::string address = endpoint.address().to_string();
    if (address.starts_with(kMappedIpv4Prefix)) address.erase(0, kMappedIpv4Prefix.size());
    return address;
}

}  // namespace

class Connection;

class HttpServer::Impl {
public:
    // One event loop and the connections it runs; the set is touched only on its thread.
    struct Loop {
        // Declared first so it outlives the handlers the context still holds when destroyed.
        std::set<Connection*> connections;
        asio::io_context context{1};
        std::optional<asio::executor_work_guard<asio::io_context::executor_type>> keepRunning{
            asio::make_work_guard(context)};
        // After a stop, looks again now and then for connections that have become idle.
        std::optional<asio::steady_timer> sweep;
        // Replies made on other threads (the writer's, after a commit), waiting to be sent.
        std::mutex repliesMutex;
        std::vector<std::pair<std::shared_ptr<Connection>, HttpResponse>> replies;
    };

    Impl(HttpServerOptions options, const Router& router, ErrorBody errorBody, RequestLog log)
        : options(std::move(options)), router(router), errorBody(std::move(errorBody)), log(std::move(log)) {
        const std::size_t count = this->options.threads
                                      ? this->options.threads
                                      : std::max(this->options.minLoops, this->options.loopsPerCpu * usableCpus());
        for (std::size_t i = 0; i < count; ++i) loops.push_back(std::make_unique<Loop>());
        acceptor.emplace(loops.front()->context);
        acceptRetry.emplace(loops.front()->context);
    }

    bool bind(const std::string& host, int port);
    // Counts a new connection from `address`; false when that address has its share open.
    bool admitFrom(const std::string& address);
    void leftFrom(const std::string& address);
    void run();
    void shutdown();
    void accept();
    void closeIdle(Loop& loop);
    // Sends a reply on its connection's loop. Replies from another thread gather, and the
    // loop is woken once for all that arrive before it takes them, instead of once for each.
    static void deliver(Loop& loop, std::shared_ptr<Connection> connection, HttpResponse reply);
    static void sendReplies(Loop& loop);

    HttpServerOptions options;
    const Router& router;
    ErrorBody errorBody;
    RequestLog log;
    // Before the loops: a connection whose handler the loops still hold when they go leaves
    // its address's count on the way out.
    std::mutex perAddressMutex;
    std::unordered_map<std::string, std::size_t> openPerAddress;
    std::vector<std::unique_ptr<Loop>> loops;
    std::optional<tcp::acceptor> acceptor;
    std::optional<asio::steady_timer> acceptRetry;
    std::size_t nextLoop = 0;
    int boundPort = 0;
    std::atomic<bool> stopping{false};
    std::atomic<std::size_t> open{0};
};

// A reply callback may be called, copied and dropped on another thread (a write waits for
// its commit, a costly read runs on a thread of its own). The connection it holds is let go on
// its own loop, so that the last reference never destroys it beside the loop that still uses
// its socket, its timer and the loop's list of connections.
class OnItsLoop {
public:
    OnItsLoop(HttpServer::Impl::Loop& loop, std::shared_ptr<Connection> connection)
        : loop_(&loop), connection_(std::move(connection)) {}
    OnItsLoop(const OnItsLoop&) = default;
    OnItsLoop& operator=(const OnItsLoop&) = delete;
    ~OnItsLoop() {
        if (connection_ && !loop_->context.get_executor().running_in_this_thread())
            asio::post(loop_->context, [last = std::move(connection_)] {});
    }
    const std::shared_ptr<Connection>& get() const { return connection_; }

private:
    HttpServer::Impl::Loop* loop_;
    std::shared_ptr<Connection> connection_;
};

class Connection : public std::enable_shared_from_this<Connection> {
public:
    // `counted`: the address this connection is counted under, if any.
    Connection(HttpServer::Impl& server, HttpServer::Impl::Loop& loop, tcp::socket socket, std::string counted)
        : server_(server),
          loop_(loop),
          limits_(server.options.limits),
          counted_(std::move(counted)),
          stream_(std::move(socket)),
          buffer_(limits_.maxHeadBytes + server.options.maxBodyBytes + kBufferSlack) {}

    ~Connection() { forget(); }

    void start() {
        loop_.connections.insert(this);
        beast::error_code ignored;
        stream_.socket().set_option(tcp::no_delay(true), ignored);
        peer_ = peerAddress(stream_.socket());
        waitForRequest();
    }

    // Waiting for a request, and nothing of one has arrived, not even in the socket.
    bool quiet() {
        if (state_ != State::Idle || buffer_.size() > 0) return false;
        int waiting = 0;
        return ::ioctl(stream_.socket().native_handle(), FIONREAD, &waiting) != 0 || waiting == 0;
    }

    // On a stop: an idle connection stops waiting and closes. Its pending read is cancelled
    // rather than the socket closed, so bytes of a next request that the read already took
    // are not lost: that read still completes, and the request is answered.
    void stopWaiting() {
        if (quiet()) stream_.cancel();
    }

    void close() {
        if (state_ == State::Closed) return;
        state_ = State::Closed;
        beast::error_code ignored;
        stream_.socket().shutdown(tcp::socket::shutdown_both, ignored);
        stream_.close();
        forget();
    }

private:
    friend class HttpServer::Impl;

    enum class State { Idle, Reading, Handling, Writing, Closing, Closed };

    void forget() {
        if (registered_) {
            registered_ = false;
            loop_.connections.erase(this);
            if (!counted_.empty()) server_.leftFrom(counted_);
            --server_.open;
        }
    }

    // Between requests only the keep-alive time runs; the header time starts with the first byte.
    void waitForRequest() {
        if (buffer_.size() > 0) return readHead();
        state_ = State::Idle;
        // A stop came while this connection was busy: it closes now that it is idle.
        if (server_.stopping.load() && quiet()) return close();
        // An idle connection keeps no buffer.
        buffer_.shrink_to_fit();
        stream_.expires_after(limits_.keepAliveTimeout);
        stream_.async_read_some(buffer_.prepare(kFirstRead),
                                [self = shared_from_this()](beast::error_code error, std::size_t size) {
                                    if (error) return self->close();
                                    self->buffer_.commit(size);
                                    self->readHead();
                                });
    }

    void readHead() {
        state_ = State::Reading;
        parser_.emplace();
        parser_->header_limit(static_cast<std::uint32_t>(limits_.maxHeadBytes));
        parser_->body_limit(server_.options.maxBodyBytes);
        stream_.expires_after(limits_.headerTimeout);
        parseHead();
    }

    std::string_view received() const {
        const auto bytes = buffer_.cdata();
        return {static_cast<const char*>(bytes.data()), bytes.size()};
    }

    // The head is fed to the parser here rather than by Beast's read, so that its bytes are
    // seen before the parser joins a folded line. The parser takes a head only once it is
    // whole, so every byte of it is looked at once it has all arrived.
    void parseHead() {
        if (buffer_.size() > 0) {
            if (hasFoldedLine(headOf(received()))) return refuse(kBadRequest);
            beast::error_code error;
            const std::size_t used = parser_->put(buffer_.data(), error);
            // A refused head stays whole in the buffer, for failRead to tell its faults apart.
            if (error && error != http::error::need_more) return failRead(error);
            buffer_.consume(used);
            if (parser_->is_header_done()) return onHead({});
        }
        if (buffer_.size() >= buffer_.max_size()) return refuse(kHeadersTooLarge);
        stream_.async_read_some(buffer_.prepare(std::min(kFirstRead, buffer_.max_size() - buffer_.size())),
                                [self = shared_from_this()](beast::error_code error, std::size_t size) {
                                    if (error) return self->failRead(error);
                                    self->buffer_.commit(size);
                                    self->parseHead();
                                });
    }

    void onHead(const beast::error_code& error) {
        if (error) return failRead(error);
        if (int status = checkHead(*parser_, limits_)) return refuse(status);
        if (parser_->is_done()) return handle();
        if (parser_->get().count(http::field::expect) > 0 && parser_->get().version() == kHttp11) {
            // The client waits for this before it sends the body.
            stream_.expires_after(limits_.writeTimeout);
            asio::async_write(stream_, asio::buffer(kContinue.data(), kContinue.size()),
                              [self = shared_from_this()](beast::error_code writeError, std::size_t) {
                                  if (writeError) return self->close();
                                  self->readBody();
                              });
            return;
        }
        readBody();
    }

    void readBody() {
        stream_.expires_after(limits_.bodyTimeout);
        http::async_read(stream_, buffer_, *parser_, [self = shared_from_this()](beast::error_code error, std::size_t) {
            if (error) return self->failRead(error);
            self->handle();
        });
    }

    void failRead(const beast::error_code& error) {
        if (error == http::error::bad_version) {
            return refuse(otherVersion(received()) ? kVersionNotSupported : kBadRequest);
        }
        if (error == http::error::bad_transfer_encoding) return refuse(statusOfBadCoding(headOf(received())));
        if (error == http::error::header_limit || error == http::error::body_limit || !connectionLost(error)) {
            return refuse(statusOfParseError(error));
        }
        close();
    }

    void describeRequest() {
        request_ = {};
        request_.peer = peer_;
        if (!parser_ || !parser_->is_header_done()) return;
        const auto& head = parser_->get();
        request_.method = std::string(view(head.method_string()));
        request_.target = std::string(view(head.target()));
        splitTarget(request_);
    }

    // Answers the request with an error of the HTTP layer and closes the connection after.
    void refuse(int status) {
        describeRequest();
        arrived_ = Clock::now();
        closeAfter_ = true;
        HttpResponse response;
        response.status = status;
        if (server_.errorBody) server_.errorBody(response);
        send(std::move(response));
    }

    void handle() {
        state_ = State::Handling;
        arrived_ = Clock::now();
        auto message = parser_->release();
        parser_.reset();
        request_ = {};
        request_.peer = peer_;
        request_.method = std::string(view(message.method_string()));
        request_.target = std::string(view(message.target()));
        splitTarget(request_);
        request_.headers.reserve(static_cast<std::size_t>(std::distance(message.begin(), message.end())));
        for (const auto& field : message) request_.headers.emplace_back(view(field.name_string()), view(field.value()));
        request_.body = std::move(message.body());
        head_ = message.method() == http::verb::head;
        keepAlive_ = message.keep_alive();
        if (message.method() == http::verb::unknown) {
            closeAfter_ = true;
            HttpResponse response;
            response.status = kNotImplemented;
            if (server_.errorBody) server_.errorBody(response);
            return send(std::move(response));
        }
        // The reply may come from another thread (a write waits for its commit); the work
        // guard keeps the loop running until it is here.
        auto guard = asio::make_work_guard(loop_.context);
        server_.router.dispatch(request_, [self = OnItsLoop(loop_, shared_from_this()), guard](HttpResponse response) {
            HttpServer::Impl::deliver(self.get()->loop_, self.get(), std::move(response));
        });
    }

    void send(HttpResponse reply) {
        if (state_ == State::Closed) return;
        if (server_.log) server_.log(request_, reply, Clock::now() - arrived_);
        const bool keepAlive = keepAlive_ && !closeAfter_ && !server_.stopping.load() &&
                               served_ + 1 < limits_.keepAliveMaxCount;
        response_ = {};
        response_.version(kHttp11);
        response_.result(static_cast<unsigned>(reply.status));
        for (const auto& [name, value] : server_.options.defaultHeaders) response_.set(name, value);
        for (const auto& [name, value] : reply.headers) response_.set(name, value);
        if (!reply.contentType.empty()) response_.set(http::field::content_type, reply.contentType);
        response_.body() = std::move(reply.body);
        response_.keep_alive(keepAlive);
        response_.prepare_payload();
        // HEAD: the GET reply's headers, its length included, without its body.
        if (head_) response_.body().clear();
        state_ = State::Writing;
        stream_.expires_after(limits_.writeTimeout);
        http::async_write(stream_, response_,
                          [self = shared_from_this(), keepAlive](beast::error_code error, std::size_t) {
                              if (error) return self->close();
                              if (!keepAlive) return self->linger();
                              ++self->served_;
                              self->response_ = {};
                              self->head_ = false;
                              self->waitForRequest();
                          });
    }

    // Sends the end of the stream and drops what the client still sends until it closes too.
    void linger() {
        state_ = State::Closing;
        beast::error_code ignored;
        stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
        stream_.expires_after(kLingerTime);
        drain();
    }

    void drain() {
        buffer_.clear();
        if (lingered_ > kLingerBytes) return close();
        stream_.async_read_some(buffer_.prepare(kFirstRead),
                                [self = shared_from_this()](beast::error_code error, std::size_t size) {
                                    if (error) return self->close();
                                    self->lingered_ += size;
                                    self->drain();
                                });
    }

    HttpServer::Impl& server_;
    HttpServer::Impl::Loop& loop_;
    const ConnectionLimits& limits_;
    const std::string counted_;
    beast::tcp_stream stream_;
    beast::flat_buffer buffer_;
    std::optional<Parser> parser_;
    http::response<http::string_body> response_;
    HttpRequest request_;
    std::string peer_;
    Clock::time_point arrived_;
    State state_ = State::Idle;
    bool registered_ = true;
    bool keepAlive_ = false;
    bool closeAfter_ = false;
    bool head_ = false;
    std::size_t served_ = 0;
    std::size_t lingered_ = 0;
};

bool HttpServer::Impl::bind(const std::string& host, int port) {
    beast::error_code error;
    tcp::resolver resolver(loops.front()->context);
    auto endpoints = resolver.resolve(host, std::to_string(port), tcp::resolver::numeric_service, error);
    if (error) return false;
    for (const auto& entry : endpoints) {
        acceptor->close(error);
        acceptor->open(entry.endpoint().protocol(), error);
        if (error) continue;
        acceptor->set_option(asio::socket_base::reuse_address(true), error);
        acceptor->bind(entry.endpoint(), error);
        if (error) continue;
        acceptor->listen(asio::socket_base::max_listen_connections, error);
        if (error) continue;
        boundPort = acceptor->local_endpoint(error).port();
        return !error;
    }
    acceptor->close(error);
    return false;
}

void HttpServer::Impl::accept() {
    Loop& loop = *loops[nextLoop];
    nextLoop = (nextLoop + 1) % loops.size();
    acceptor->async_accept(loop.context, [this, &loop](beast::error_code error, tcp::socket socket) {
        if (error == asio::error::operation_aborted || !acceptor->is_open()) return;
        if (error) {
            // Out of descriptors, most likely: try again in a moment instead of spinning.
            acceptRetry->expires_after(kAcceptRetry);
            acceptRetry->async_wait([this](beast::error_code waitError) {
                if (!waitError) accept();
            });
            return;
        }
        std::string address = peerAddress(socket);
        const bool counted = options.limits.maxConnectionsPerAddress > 0 &&
                             std::find(options.unlimitedAddresses.begin(), options.unlimitedAddresses.end(),
                                       address) == options.unlimitedAddresses.end();
        if (open.fetch_add(1) >= options.limits.maxConnections || (counted && !admitFrom(address))) {
            --open;
            beast::error_code ignored;
            socket.close(ignored);
        } else {
            if (!counted) address.clear();
            asio::post(loop.context, [this, &loop, socket = std::move(socket), address = std::move(address)]() mutable {
                std::make_shared<Connection>(*this, loop, std::move(socket), std::move(address))->start();
            });
        }
        accept();
    });
}

bool HttpServer::Impl::admitFrom(const std::string& address) {
    std::lock_guard lock(perAddressMutex);
    std::size_t& count = openPerAddress[address];
    if (count >= options.limits.maxConnectionsPerAddress) return false;
    ++count;
    return true;
}

void HttpServer::Impl::leftFrom(const std::string& address) {
    std::lock_guard lock(perAddressMutex);
    auto it = openPerAddress.find(address);
    if (it != openPerAddress.end() && --it->second == 0) openPerAddress.erase(it);
}

void HttpServer::Impl::deliver(Loop& loop, std::shared_ptr<Connection> connection, HttpResponse reply) {
    if (loop.context.get_executor().running_in_this_thread()) return connection->send(std::move(reply));
    bool first = false;
    {
        std::lock_guard lock(loop.repliesMutex);
        first = loop.replies.empty();
        loop.replies.emplace_back(std::move(connection), std::move(reply));
    }
    if (first) asio::post(loop.context, [&loop] { sendReplies(loop); });
}

void HttpServer::Impl::sendReplies(Loop& loop) {
    std::vector<std::pair<std::shared_ptr<Connection>, HttpResponse>> ready;
    {
        std::lock_guard lock(loop.repliesMutex);
        ready.swap(loop.replies);
    }
    for (auto& [connection, reply] : ready) connection->send(std::move(reply));
}

void HttpServer::Impl::closeIdle(Loop& loop) {
    for (Connection* connection : loop.connections) connection->stopWaiting();
    // A connection that was busy closes by itself once its reply is out; this looks again
    // until none is left, so a stop never waits on a keep-alive time for one it missed.
    if (loop.connections.empty()) return;
    if (!loop.sweep) loop.sweep.emplace(loop.context);
    loop.sweep->expires_after(kStopSweep);
    loop.sweep->async_wait([this, &loop](beast::error_code error) {
        if (!error) closeIdle(loop);
    });
}

void HttpServer::Impl::run() {
    if (acceptor->is_open() && !stopping) asio::post(loops.front()->context, [this] { accept(); });
    std::vector<std::thread> threads;
    for (std::size_t i = 1; i < loops.size(); ++i) threads.emplace_back([this, i] { loops[i]->context.run(); });
    loops.front()->context.run();
    for (auto& thread : threads) thread.join();
}

void HttpServer::Impl::shutdown() {
    if (stopping.exchange(true)) return;
    asio::post(loops.front()->context, [this] {
        beast::error_code ignored;
        acceptor->close(ignored);
        acceptRetry->cancel();
    });
    for (auto& loop : loops) {
        asio::post(loop->context, [this, &loop = *loop] { closeIdle(loop); });
        // Each loop ends once its connections have closed.
        loop->keepRunning.reset();
    }
}

HttpServer::HttpServer(HttpServerOptions options, const Router& router, ErrorBody errorBody, RequestLog log)
    : impl_(std::make_unique<Impl>(std::move(options), router, std::move(errorBody), std::move(log))) {}

HttpServer::~HttpServer() = default;

bool HttpServer::bind(const std::string& host, int port) { return impl_->bind(host, port); }

int HttpServer::port() const { return impl_->boundPort; }

void HttpServer::run() { impl_->run(); }

void HttpServer::shutdown() { impl_->shutdown(); }

}  // namespace server
