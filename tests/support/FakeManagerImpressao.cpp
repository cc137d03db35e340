/*
 * Serves the print, PDF and XML requests of the document kinds on a FakeManager's peer. A print
 * request passes through imprime, which picks a fixed answer, a refusal, a printer reply or a PDF
 * address; in the last case it also registers the route that will serve that PDF. The request
 * lists are filtered from the peer's own log, so nothing is recorded here. m_mutex guards the
 * settings and the set of names already served, and the handlers capture this, so the object must
 * outlive the peer's use of them.
 */
#include "support/FakeManagerImpressao.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

namespace {

FakePeer::Reply texto(const QString &body)
{
    return {200, body.toUtf8(), "text/plain; charset=utf-8"};
}

// Query keys in any case: the print requests write "Url" and "url".
QString valor(const FakePeer::Request &r, const QString &nome)
{
    for (const auto &[n, v] : r.query) {
        if (n.compare(nome, Qt::CaseInsensitive) == 0)
            return v;
    }
    return {};
}

// The coupon's nfce is left out because the constructor registers its print route separately.
const QStringList kTipos = {QStringLiteral("mdfe"), QStringLiteral("cte"), QStringLiteral("nfe"), QStringLiteral("nfse")};

} // namespace

FakeManagerImpressao::FakeManagerImpressao(FakeManager &manager) : m_manager(manager)
{
    for (const QString &tipo : kTipos)
        m_manager.peer().route("GET", QStringLiteral("/ManagerAPIWeb/") + tipo + QStringLiteral("/imprime"),
                               [this](const FakePeer::Request &r) { return imprime(r); });
    for (const QString &tipo : {QStringLiteral("cte"), QStringLiteral("nfe")})
        m_manager.peer().route("GET", QStringLiteral("/ManagerAPIWeb/") + tipo + QStringLiteral("/xml"),
                               [this](const FakePeer::Request &r) { return xml(r); });
    // The coupon's print and PDF requests, and the print service's queue.
    m_manager.peer().route("GET", QStringLiteral("/ManagerAPIWeb/nfce/imprime"),
                           [this](const FakePeer::Request &r) { return imprime(r); });
    m_manager.peer().route("POST", QStringLiteral("/ManagerAPIWeb/printmanager"), [](const FakePeer::Request &) {
        return texto(QStringLiteral("OK"));
    });
    m_manager.peer().route("GET", QStringLiteral("/html/pagina.html"), [](const FakePeer::Request &) {
        return FakePeer::Reply{200, "<html><body>Manager eDoc</body></html>", "text/html; charset=utf-8"};
    });
}

// The order of the checks decides the answer: a text set for the key beats the store restriction,
// which beats the missing printer.
FakePeer::Reply FakeManagerImpressao::imprime(const FakePeer::Request &r)
{
    const QString chave = valor(r, QStringLiteral("ChaveNota"));
    {
        std::lock_guard l(m_mutex);
        // Tested with contains, so an answer deliberately set to empty text is sent as such.
        if (m_respostas.contains(chave))
            return texto(m_respostas.value(chave));
    }
    {
        std::lock_guard l(m_mutex);
        // The m_conhece callback runs with m_mutex held, so it must not call this object's
        // setters: the mutex is not recursive. It is asked only when the store lacks the key.
        if (m_somenteDoArmazem && !m_manager.has(chave) && !(m_conhece && m_conhece(r)))
            return texto(QStringLiteral("EXCEPTION|EspdManNotFoundException|Documento não encontrado"));
    }
    // Any value but "1", a missing one included, counts as a print on a printer.
    if (valor(r, QStringLiteral("Url")) != QLatin1String("1")) {
        std::lock_guard l(m_mutex);
        return texto(m_semImpressora ? RespostaSemImpressora() : QStringLiteral("OK"));
    }
    const QString nome = chave.isEmpty() ? valor(r, QStringLiteral("NumRPS")) : chave;
    bool novo = false;
    {
        std::lock_guard l(m_mutex);
        // Test and insertion share one lock, so of two simultaneous requests for a name only one
        // registers its route.
        novo = !m_servidos.contains(nome);
        m_servidos.insert(nome);
    }
    if (novo) {
        // Registered before the address is returned, so a client that follows it at once finds the
        // route. The PDF is drawn anew on each download.
        m_manager.peer().route("GET", pdfPath(nome), [nome](const FakePeer::Request &) {
            return FakePeer::Reply{200, pdfDocumento(QStringLiteral("DOCUMENTO ") + nome), "application/pdf"};
        });
    }
    return texto(pdfUrl(nome));
}

FakePeer::Reply FakeManagerImpressao::xml(const FakePeer::Request &r)
{
    const QString chave = valor(r, QStringLiteral("ChaveNota"));
    // A stored document without XML gets the same EXCEPTION as an unknown key, not an empty body.
    if (!m_manager.has(chave) || m_manager.document(chave).xml.isEmpty())
        return texto(QStringLiteral("EXCEPTION|EspdManNotFoundException|Documento não encontrado"));
    return texto(m_manager.document(chave).xml);
}

QString FakeManagerImpressao::RespostaSemImpressora()
{
    return QStringLiteral("EXCEPTION|EspdManImpressoraException|Nenhuma impressora disponível para imprimir o documento.");
}

void FakeManagerImpressao::setRespostaImprime(const QString &chave, const QString &resposta)
{
    std::lock_guard l(m_mutex);
    m_respostas.insert(chave, resposta);
}

QString FakeManagerImpressao::pdfPath(const QString &nome)
{
    return QStringLiteral("/pdf/") + nome + QStringLiteral(".pdf");
}

QString FakeManagerImpressao::pdfUrl(const QString &nome) const
{
    // The slashes are exempt from encoding so the path keeps its segments: "A 1" gives
    // /pdf/A%201.pdf.
    return m_manager.peer().url().toString() + QString::fromLatin1(QUrl::toPercentEncoding(pdfPath(nome), "/"));
}

QString FakeManagerImpressao::pdfUrlInexistente(const QString &nome) const
{
    // Lies outside /pdf/, so requests for it do not show up in pdfRequests().
    return m_manager.peer().url().toString() + QStringLiteral("/semarquivo/") + nome + QStringLiteral(".pdf");
}

QString FakeManagerImpressao::htmlUrl() const
{
    return m_manager.peer().url().toString() + QStringLiteral("/html/pagina.html");
}

QList<FakePeer::Request> FakeManagerImpressao::imprimeRequests() const
{
    QList<FakePeer::Request> out;
    for (const FakePeer::Request &r : m_manager.peer().requests()) {
        if (r.path.startsWith(QLatin1String("/ManagerAPIWeb/")) && r.path.endsWith(QLatin1String("/imprime")))
            out.append(r);
    }
    return out;
}

QList<FakePeer::Request> FakeManagerImpressao::pdfRequests() const
{
    QList<FakePeer::Request> out;
    for (const FakePeer::Request &r : m_manager.peer().requests()) {
        if (r.path.startsWith(QLatin1String("/pdf/")))
            out.append(r);
    }
    return out;
}

QByteArray FakeManagerImpressao::pdfDocumento(const QString &texto)
{
    QBuffer buffer;
    // The inner block makes the painter and then the writer end before the buffer is read; the PDF
    // is complete only after that.
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        // At 72 dpi one unit is one point, so the text below starts 40 points across with its
        // baseline 80 points down.
        writer.setResolution(72);
        writer.setTitle(texto);
        QPainter painter(&writer);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSize(14);
        painter.setFont(font);
        painter.drawText(QPointF(40, 80), texto);
    }
    return buffer.data();
}
