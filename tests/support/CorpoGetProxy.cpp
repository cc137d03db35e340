/*
 * Relays each accepted client connection with a pair of threads: encaminhaPedidos parses and
 * rewrites requests on their way to the server, copia passes the raw answers back. One thread
 * accepts, and records the sockets and threads in Impl under its mutex. When one side ends its
 * stream the relay half-closes the other, so the opposite direction can still drain. The
 * destructor stops the accepting first, then shuts the sockets down, joins the workers and closes
 * the descriptors.
 */
#include "support/CorpoGetProxy.h"

#include <QList>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace {

// send may take only part of the data, so this repeats from where it stopped. Zero bytes succeed
// at once, as with an empty target. MSG_NOSIGNAL makes a closed peer a false return where SIGPIPE
// could end the process.
bool escreveTudo(int fd, const char *dados, size_t tamanho)
{
    while (tamanho > 0) {
        const ssize_t n = ::send(fd, dados, tamanho, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        dados += n;
        tamanho -= size_t(n);
    }
    return true;
}

// The Content-Length of a request head; nothing without one.
std::optional<qlonglong> tamanhoCorpo(const QByteArray &cabeca)
{
    for (const QByteArray &linha : cabeca.split('\n')) {
        const int doisPontos = linha.indexOf(':');
        if (doisPontos > 0 && linha.left(doisPontos).trimmed().toLower() == "content-length")
            return linha.mid(doisPontos + 1).trimmed().toLongLong();
    }
    return std::nullopt;
}

// A head whose target is too long for the server: a POST to the target's
// path (or "/") with the original method, the target's length and a body
// that grows by the target, which goes before it.
QByteArray cabecaDeAlvoLongo(const QByteArray &cabeca, qlonglong tamanhoCorpo, QByteArray &alvo)
{
    // Drops the closing blank line (4 bytes) so that no empty header is copied; trimmed() later
    // removes the carriage return each line keeps.
    QList<QByteArray> linhas = cabeca.left(cabeca.size() - 4).split('\n');
    const QList<QByteArray> pedido = linhas.takeFirst().trimmed().split(' ');
    alvo = pedido.value(1);
    const int consulta = alvo.indexOf('?');
    // The path goes on alone when it fits the limit: /a?x=1... gives /a. Without a query, or with
    // a longer path, "/" takes its place.
    const QByteArray caminho = consulta > 0 && consulta <= CorpoGetProxy::kAlvoMaximo ? alvo.left(consulta) : "/";
    QByteArray nova = "POST " + caminho + ' ' + pedido.value(2) + "\r\n";
    for (const QByteArray &linha : linhas) {
        if (!linha.trimmed().toLower().startsWith("content-length:"))
            nova += linha.trimmed() + "\r\n";
    }
    nova += CorpoGetProxy::kCabecalhoMetodo + ": " + pedido.value(0) + "\r\n";
    nova += CorpoGetProxy::kCabecalhoAlvo + ": " + QByteArray::number(alvo.size()) + "\r\n";
    // For a 9000-byte target and a 20-byte body, kCabecalhoAlvo says 9000 and this says 9020, so
    // the server can split the two again.
    nova += "Content-Length: " + QByteArray::number(tamanhoCorpo + alvo.size()) + "\r\n\r\n";
    return nova;
}

// Length between the first two spaces of the request line: 4 for "GET /abc HTTP/1.1", 0 when
// either space is lacking.
qsizetype tamanhoAlvo(const QByteArray &cabeca)
{
    const int inicio = cabeca.indexOf(' ') + 1;
    const int fim = cabeca.indexOf(' ', inicio);
    return inicio > 0 && fim > inicio ? fim - inicio : 0;
}

// Client to server: request heads rewritten where a GET has a body or a
// target is too long, the bodies passed on whole.
void encaminhaPedidos(int cliente, int servidor)
{
    QByteArray buffer;
    char bloco[16384];
    const auto le = [&]() {
        const ssize_t n = ::recv(cliente, bloco, sizeof bloco, 0);
        if (n <= 0)
            return false;
        buffer.append(bloco, int(n));
        return true;
    };
    for (;;) {
        int fim;
        // A head can arrive over several reads, and one read can hold more than a head; what stays
        // in the buffer begins the body or the next request.
        while ((fim = buffer.indexOf("\r\n\r\n")) < 0) {
            if (!le())
                goto fecha;
        }
        {
            QByteArray cabeca = buffer.left(fim + 4);
            buffer.remove(0, fim + 4);
            const qlonglong tamanho = tamanhoCorpo(cabeca).value_or(0);
            QByteArray alvo;
            // Length is tested first, whatever the method, because that rewrite carries the method
            // in a header of its own; a long GET with a body therefore gets no kCabecalhoGet.
            if (tamanhoAlvo(cabeca.left(cabeca.indexOf("\r\n"))) > CorpoGetProxy::kAlvoMaximo) {
                cabeca = cabecaDeAlvoLongo(cabeca, tamanho, alvo);
            } else if (cabeca.startsWith("GET ") && tamanho > 0) {
                cabeca.replace(0, 3, "POST");
                const int quebra = cabeca.indexOf("\r\n");
                cabeca.insert(quebra + 2, QByteArray(CorpoGetProxy::kCabecalhoGet).append(": 1\r\n"));
            }
            // The target must directly follow the head, before the client's body; it is empty when
            // the length rewrite did not apply.
            if (!escreveTudo(servidor, cabeca.constData(), size_t(cabeca.size()))
                || !escreveTudo(servidor, alvo.constData(), size_t(alvo.size())))
                goto fecha;
            qlonglong falta = tamanho;
            while (falta > 0) {
                if (buffer.isEmpty() && !le())
                    goto fecha;
                // Takes no more than this body's bytes: with 5 missing and 12 buffered, 7 stay for
                // the next head.
                const int parte = int(qMin<qlonglong>(falta, buffer.size()));
                if (!escreveTudo(servidor, buffer.constData(), size_t(parte)))
                    goto fecha;
                buffer.remove(0, parte);
                falta -= parte;
            }
        }
    }
// Closes just the sending half, so answers still under way come back through copia.
fecha:
    ::shutdown(servidor, SHUT_WR);
}

void copia(int de, int para)
{
    char bloco[16384];
    for (;;) {
        const ssize_t n = ::recv(de, bloco, sizeof bloco, 0);
        if (n <= 0 || !escreveTudo(para, bloco, size_t(n)))
            break;
    }
    ::shutdown(para, SHUT_WR);
}

} // namespace

struct CorpoGetProxy::Impl
{
    int escuta = -1;
    int porta = -1;
    int destino = 0;
    std::atomic<bool> parando{false};
    std::atomic<int> aceitas{0};
    std::thread aceitador;
    std::mutex mutex;
    std::vector<int> sockets;
    std::vector<std::thread> trabalhos;

    void aceita()
    {
        for (;;) {
            const int cliente = ::accept(escuta, nullptr, nullptr);
            if (cliente < 0 || parando)
                break;
            // Counted before the server is reached, so a client dropped by a failed connect counts
            // too.
            ++aceitas;
            const int servidor = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in endereco{};
            endereco.sin_family = AF_INET;
            endereco.sin_port = htons(quint16(destino));
            endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            if (::connect(servidor, reinterpret_cast<sockaddr *>(&endereco), sizeof endereco) != 0) {
                ::close(servidor);
                ::close(cliente);
                continue;
            }
            // Heads and bodies go on in separate writes: without this each
            // request would wait for the peer's delayed acknowledgement.
            const int sim = 1;
            ::setsockopt(cliente, IPPROTO_TCP, TCP_NODELAY, &sim, sizeof sim);
            ::setsockopt(servidor, IPPROTO_TCP, TCP_NODELAY, &sim, sizeof sim);
            std::lock_guard lock(mutex);
            sockets.push_back(cliente);
            sockets.push_back(servidor);
            trabalhos.emplace_back(encaminhaPedidos, cliente, servidor);
            trabalhos.emplace_back(copia, servidor, cliente);
        }
    }
};

CorpoGetProxy::CorpoGetProxy(int porta, int destino) : d(std::make_unique<Impl>())
{
    d->destino = destino;
    d->escuta = ::socket(AF_INET, SOCK_STREAM, 0);
    const int sim = 1;
    ::setsockopt(d->escuta, SOL_SOCKET, SO_REUSEADDR, &sim, sizeof sim);
    sockaddr_in endereco{};
    endereco.sin_family = AF_INET;
    endereco.sin_port = htons(quint16(porta));
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(d->escuta, reinterpret_cast<sockaddr *>(&endereco), sizeof endereco) != 0
        || ::listen(d->escuta, 64) != 0) {
        ::close(d->escuta);
        d->escuta = -1;
        return;
    }
    // With porta 0 the system picked the port, so the real one is read back.
    socklen_t tamanho = sizeof endereco;
    ::getsockname(d->escuta, reinterpret_cast<sockaddr *>(&endereco), &tamanho);
    d->porta = ntohs(endereco.sin_port);
    d->aceitador = std::thread([this] { d->aceita(); });
}

CorpoGetProxy::~CorpoGetProxy()
{
    // Set before the shutdown, so that an accept that still returns a client ends the loop.
    d->parando = true;
    if (d->escuta >= 0) {
        // Ends the blocked accept().
        ::shutdown(d->escuta, SHUT_RDWR);
        d->aceitador.join();
        ::close(d->escuta);
    }
    {
        std::lock_guard lock(d->mutex);
        for (int s : d->sockets)
            ::shutdown(s, SHUT_RDWR);
    }
    // No worker can be added any more, as the accepting thread was joined above. The descriptors
    // are closed after these joins, or a reused number could reach a worker still running.
    for (std::thread &t : d->trabalhos)
        t.join();
    for (int s : d->sockets)
        ::close(s);
}

int CorpoGetProxy::porta() const
{
    return d->porta;
}

int CorpoGetProxy::conexoes() const
{
    return d->aceitas;
}
