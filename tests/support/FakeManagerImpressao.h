#pragma once
// The printing side of the fake e-document manager, over a FakeManager's
// peer: the "imprime" route of each kind (the coupon's nfce too), the print
// service's printmanager ("OK"), cte/xml and nfe/xml from the manager's
// document store, and the PDF addresses it hands back.
//
// A PDF request (Url or url 1) answers the address of a real one-page PDF
// (QPdfWriter) whose text names the document (its ChaveNota, else its
// NumRPS); a print request answers "OK". Per ChaveNota the answer can be
// replaced by any text: an EXCEPTION, pdfUrlInexistente() (404), htmlUrl(),
// a file: or ftp: address. A delay or a dropped body is FakePeer::fail on
// pdfPath(). The nfe/modo route of FakeManager answers the taxable-unit
// switch; its value is in the request log.
#include "support/FakeManager.h"

#include <QMap>
#include <QSet>
#include <functional>
#include <mutex>

class FakeManagerImpressao
{
public:
    explicit FakeManagerImpressao(FakeManager &manager);

    void setRespostaImprime(const QString &chave, const QString &resposta);
    // With this on (the demo manager) only documents of the manager's store
    // have a PDF; others get an EXCEPTION.
    void setSomenteDoArmazem(bool somente) { std::lock_guard l(m_mutex); m_somenteDoArmazem = somente; }
    // Documents held elsewhere (the service notes' own store, which the
    // request names by NumRPS and SerieRPS) that count as the store's.
    using Conhece = std::function<bool(const FakePeer::Request &)>;
    void setConhece(Conhece conhece) { std::lock_guard l(m_mutex); m_conhece = std::move(conhece); }
    // A manager whose machine has no printer refuses every print on a
    // printer (Url=0) with RespostaSemImpressora; PDFs it still serves.
    void setSemImpressora(bool sem) { std::lock_guard l(m_mutex); m_semImpressora = sem; }
    static QString RespostaSemImpressora();
    QString pdfUrl(const QString &nome) const;
    QString pdfUrlInexistente(const QString &nome) const;
    QString htmlUrl() const;
    static QString pdfPath(const QString &nome);

    // Requests of the four kinds' imprime routes, in order.
    QList<FakePeer::Request> imprimeRequests() const;
    // Every request the PDF addresses received (their Cookie lines included).
    QList<FakePeer::Request> pdfRequests() const;

    // A real PDF of one page whose text is texto.
    static QByteArray pdfDocumento(const QString &texto);

private:
    FakePeer::Reply imprime(const FakePeer::Request &r);
    FakePeer::Reply xml(const FakePeer::Request &r);

    FakeManager &m_manager;
    mutable std::mutex m_mutex;
    QMap<QString, QString> m_respostas;
    QSet<QString> m_servidos;
    bool m_somenteDoArmazem = false;
    bool m_semImpressora = false;
    Conhece m_conhece;
};
