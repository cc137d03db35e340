#pragma once
// A loopback relay in front of a fake's HTTP server that lets the server see
// the body of a GET. The server library reads no body for a GET: the bytes
// stay on a kept-alive connection and spoil the next request. The relay
// rewrites the head of a GET that carries a Content-Length into a POST
// marked with kCabecalhoGet, passes the body on whole, and copies answers
// back unchanged. A request whose target is longer than the library takes
// (8 KB) goes as a POST to its path whose body begins with the target, the
// method and the target's length in kCabecalhoMetodo and kCabecalhoAlvo.
// Plain http only.
#include <QByteArray>
#include <memory>

class CorpoGetProxy
{
public:
    static inline const QByteArray kCabecalhoGet = "X-Fake-Get";
    static inline const QByteArray kCabecalhoMetodo = "X-Fake-Metodo";
    static inline const QByteArray kCabecalhoAlvo = "X-Fake-Alvo";
    // Targets up to this length reach the server as they are.
    static constexpr int kAlvoMaximo = 8000;

    // Listens on 127.0.0.1:porta (0: any free port) and relays to destino.
    CorpoGetProxy(int porta, int destino);
    ~CorpoGetProxy();
    CorpoGetProxy(const CorpoGetProxy &) = delete;
    CorpoGetProxy &operator=(const CorpoGetProxy &) = delete;

    int porta() const;  // -1 when it could not listen
    // Client connections accepted so far.
    int conexoes() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
