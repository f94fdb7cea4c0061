#pragma once

#include "tls_identity.h"

#include <QtGlobal>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace lorvane::tools {

struct TlsFrontState;

// TLS with OpenSSL in front of a plain port on 127.0.0.1: every connection accepted here is
// decrypted and relayed to the plain port, and the answers back. The Windows build of the
// update server needs it because Wine's Schannel cannot act as a TLS server (loading the key
// fails there), while the journal under test keeps its own TLS client.
class TlsFront {
public:
    TlsFront(const TlsIdentity& identity, quint16 plainPort);
    ~TlsFront();
    TlsFront(const TlsFront&) = delete;
    TlsFront& operator=(const TlsFront&) = delete;

    // Listens on 127.0.0.1; port 0 picks a free one.
    bool listen(quint16 port);
    quint16 port() const { return m_port; }

private:
    void acceptConnections();

    std::shared_ptr<TlsFrontState> m_state;
    quint16 m_port = 0;
    std::thread m_acceptor;
};

} // namespace lorvane::tools
