/*
 * Accepts TLS connections on a loopback port and passes the decrypted bytes to a plain port on the
 * same machine, and the answers back encrypted. The constructor prepares the TLS context, listen
 * opens the socket and starts the acceptor thread, and that thread starts one detached thread per
 * connection. They all share a TlsFrontState, whose mutex guards the open sockets, the relay count
 * and the stopping flag. The destructor sets the flag, wakes the threads and waits until the count
 * is zero.
 */
#include "tls_front.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <winsock2.h>
#include <ws2tcpip.h>

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>

#include <condition_variable>
#include <set>
#include <stdexcept>

namespace lorvane::tools {

// What the acceptor and every relay share; it outlives the front while relays end.
struct TlsFrontState {
    // Owned by the state and freed with its last holder. It stays null if building the context
    // throws, which SSL_CTX_free accepts.
    SSL_CTX* context = nullptr;
    quint16 plainPort = 0;
    SOCKET listener = INVALID_SOCKET;
    std::mutex mutex;
    std::condition_variable idle;
    // Both sockets of each running relay, so that the destructor can reach them and interrupt
    // blocking calls.
    std::set<SOCKET> open;
    // Detached threads cannot be joined; this count is what the destructor waits on instead.
    int relays = 0;
    bool stopping = false;

    ~TlsFrontState() { SSL_CTX_free(context); }

    // False once the front is going away: the socket is not used then.
    bool track(SOCKET socket)
    {
        // Test and insert share one lock with the destructor's sweep: a socket is either in the
        // set in time to be shut down or refused here.
        const std::lock_guard lock(mutex);
        if (stopping)
            return false;
        open.insert(socket);
        return true;
    }

    void close(SOCKET socket)
    {
        {
            // Taken out of the set before it is closed. Windows may reuse a closed handle's value,
            // and the sweep would then shut down a different socket.
            const std::lock_guard lock(mutex);
            open.erase(socket);
        }
        closesocket(socket);
    }
};

namespace {

// Makes a C free function usable as a unique_ptr deleter. Free must return void, which is why
// BIO_free_all serves here and not BIO_free, which returns int.
template <typename T, void (*Free)(T*)>
struct Deleter {
    void operator()(T* value) const { Free(value); }
};

// Throws with the oldest error in the calling thread's OpenSSL queue.
void check(bool ok, const char* what)
{
    if (!ok)
        throw std::runtime_error(std::string("TLS front: ") + what + ": " + ERR_error_string(ERR_get_error(), nullptr));
}

SSL_CTX* serverContext(const TlsIdentity& identity)
{
    // BIO_new_mem_buf does not copy, so both arrays must outlive the BIOs; being declared first,
    // they are destroyed last.
    const QByteArray certificatePem = identity.certificate.toPem();
    const QByteArray keyPem = identity.key.toPem();
    std::unique_ptr<BIO, Deleter<BIO, BIO_free_all>> certificateBio(BIO_new_mem_buf(certificatePem.constData(), int(certificatePem.size())));
    std::unique_ptr<BIO, Deleter<BIO, BIO_free_all>> keyBio(BIO_new_mem_buf(keyPem.constData(), int(keyPem.size())));
    std::unique_ptr<X509, Deleter<X509, X509_free>> certificate(PEM_read_bio_X509(certificateBio.get(), nullptr, nullptr, nullptr));
    std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY, EVP_PKEY_free>> key(PEM_read_bio_PrivateKey(keyBio.get(), nullptr, nullptr, nullptr));
    check(certificate && key, "reading the identity");
    SSL_CTX* context = SSL_CTX_new(TLS_server_method());
    check(context != nullptr, "SSL_CTX_new");
    // The context takes its own references to certificate and key, so the local ones may go. It is
    // a raw pointer itself and has to be freed by hand before the throw.
    if (SSL_CTX_use_certificate(context, certificate.get()) != 1 || SSL_CTX_use_PrivateKey(context, key.get()) != 1) {
        SSL_CTX_free(context);
        check(false, "using the identity");
    }
    return context;
}

// INVALID_SOCKET stands for a failed creation as well as a failed connect, and nothing is left
// open in either case.
SOCKET connectToPlainPort(quint16 port)
{
    const SOCKET plain = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    if (plain != INVALID_SOCKET && connect(plain, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        closesocket(plain);
        return INVALID_SOCKET;
    }
    return plain;
}

bool sendAll(SOCKET socket, const char* data, int size)
{
    while (size > 0) {
        // send may take only a part: if 4096 of 10000 bytes go out, the loop moves on by 4096 and
        // sends the remaining 5904.
        const int sent = send(socket, data, size, 0);
        if (sent <= 0)
            return false;
        data += sent;
        size -= sent;
    }
    return true;
}

// Once the plain side has answered, the client gets half a second to hang up first: Wine's
// Schannel client now and then loses the end of an answer that arrives together with the
// server's close.
void awaitClientClose(SSL* tls, SOCKET client)
{
    char buffer[4096];
    for (;;) {
        // Bytes OpenSSL has already decrypted are invisible to select, so they are read before
        // waiting.
        if (SSL_pending(tls) <= 0) {
            fd_set readable;
            FD_ZERO(&readable);
            FD_SET(client, &readable);
            // Set anew on each pass, so the half second starts again after the client has sent
            // something. What it sends is dropped, as the plain side has finished.
            timeval wait{0, 500'000};
            if (select(0, &readable, nullptr, nullptr, &wait) <= 0)
                return;
        }
        if (SSL_read(tls, buffer, sizeof buffer) <= 0)
            return;
    }
}

// One connection, both directions on one thread (an OpenSSL connection is not to be read and
// written from two threads at once). The client closing ends it; the plain side closing ends it
// once the client has hung up or had its time.
void relay(SSL* tls, SOCKET client, SOCKET plain)
{
    char buffer[16 * 1024];
    for (;;) {
        // With decrypted bytes waiting inside OpenSSL, select could block although there is data
        // to forward, so it is skipped for this pass.
        bool clientReadable = SSL_pending(tls) > 0;
        if (!clientReadable) {
            fd_set readable;
            FD_ZERO(&readable);
            FD_SET(client, &readable);
            FD_SET(plain, &readable);
            // Waits without a time limit; the destructor's shutdown makes the sockets readable and
            // so ends the wait.
            if (select(0, &readable, nullptr, nullptr, nullptr) <= 0)
                return;
            clientReadable = FD_ISSET(client, &readable);
            if (FD_ISSET(plain, &readable)) {
                const int received = recv(plain, buffer, sizeof buffer, 0);
                if (received <= 0) {
                    awaitClientClose(tls, client);
                    return;
                }
                // The socket blocks and partial writes are not enabled, so a positive result means
                // the whole buffer was written.
                if (SSL_write(tls, buffer, received) <= 0)
                    return;
            }
        }
        if (clientReadable) {
            const int received = SSL_read(tls, buffer, sizeof buffer);
            if (received <= 0 || !sendAll(plain, buffer, received))
                return;
        }
    }
}

// Body of a relay thread. The acceptor has already tracked the client and counted the relay, so
// each path must come down to the end, where both are undone.
void serve(const std::shared_ptr<TlsFrontState>& state, SOCKET client)
{
    const SOCKET plain = connectToPlainPort(state->plainPort);
    if (plain != INVALID_SOCKET && state->track(plain)) {
        SSL* tls = SSL_new(state->context);
        // SSL_set_fd leaves the socket's ownership here: SSL_free does not close the client, the
        // close further down does.
        if (tls && SSL_set_fd(tls, int(client)) == 1 && SSL_accept(tls) == 1) {
            relay(tls, client, plain);
            SSL_shutdown(tls);
        }
        SSL_free(tls);
        state->close(plain);
    } else if (plain != INVALID_SOCKET) {
        // The socket was refused because the front is stopping, so it is not in the set and is
        // closed directly.
        closesocket(plain);
    }
    state->close(client);
    // The count drops only after both sockets are closed, so WSACleanup cannot come before that.
    // The caller's shared pointer keeps the mutex alive until the lock is released, even if the
    // front is gone by then.
    const std::lock_guard lock(state->mutex);
    --state->relays;
    state->idle.notify_all();
}

} // namespace

TlsFront::TlsFront(const TlsIdentity& identity, quint16 plainPort) : m_state(std::make_shared<TlsFrontState>())
{
    // Winsock has to be started before the first socket call. Context and plain port are set
    // before any thread exists, which lets the threads read them without the lock.
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
    m_state->context = serverContext(identity);
    m_state->plainPort = plainPort;
}

TlsFront::~TlsFront()
{
    {
        const std::lock_guard lock(m_state->mutex);
        m_state->stopping = true;
        // Wakes every relay; each closes its own sockets.
        for (const SOCKET socket : m_state->open)
            shutdown(socket, SD_BOTH);
    }
    // Closing the listener makes the blocked accept fail, which ends the acceptor.
    if (m_state->listener != INVALID_SOCKET)
        closesocket(m_state->listener);
    // Joined before the wait below, because a running acceptor could still add a relay after the
    // count had reached zero.
    if (m_acceptor.joinable())
        m_acceptor.join();
    std::unique_lock lock(m_state->mutex);
    m_state->idle.wait(lock, [this] { return m_state->relays == 0; });
    lock.unlock();
    WSACleanup();
}

// Binds to the loopback address only. With port 0 the system picks a free port, and getsockname
// writes the chosen one back into address.
bool TlsFront::listen(quint16 port)
{
    const SOCKET listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (listener == INVALID_SOCKET)
        return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    int length = sizeof address;
    if (bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || ::listen(listener, SOMAXCONN) != 0
        || getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        closesocket(listener);
        return false;
    }
    // Must be set before the thread starts, as the acceptor reads it without the lock.
    m_state->listener = listener;
    m_port = ntohs(address.sin_port);
    // Assigning to a thread that is still joinable terminates the program, so listen must not
    // succeed twice on one object.
    m_acceptor = std::thread([this] { acceptConnections(); });
    return true;
}

void TlsFront::acceptConnections()
{
    for (;;) {
        const SOCKET client = accept(m_state->listener, nullptr, nullptr);
        if (client == INVALID_SOCKET)
            return;
        if (!m_state->track(client)) {
            closesocket(client);
            return;
        }
        {
            // Counted before the thread starts; otherwise the destructor could see zero while a
            // relay is just beginning.
            const std::lock_guard lock(m_state->mutex);
            ++m_state->relays;
        }
        // The thread holds its own shared pointer and not this, so the state lives until the last
        // relay has let go of it.
        std::thread([state = m_state, client] { serve(state, client); }).detach();
    }
}

} // namespace lorvane::tools
