#pragma once
// The fake e-document manager: the ManagerAPIWeb paths over FakePeer, a
// credential-cookie check, a per-key document store that answers consult
// lines, and settable answers for the mode, numbering, certificate and
// status queries.
#include "support/FakePeer.h"

#include <QMap>
#include <QStringList>
#include <functional>
#include <mutex>

class FakeManager
{
public:
    struct Documento
    {
        QString chave, protocolo, cstat, motivo, situacao, envemail, email, dtCancelamento, dtAutorizacao, numero, serie,
            protocoloCancelamento, dtEncerramento, protocoloEncerramento, lote, xml, xmlCancelamento;
    };

    FakeManager();

    FakePeer &peer() { return m_peer; }
    int port() const { return m_peer.port(); }

    // The Cookie line expected from the module; others get an EXCEPTION
    // answer while checking is on.
    void setExpectedCookie(const QByteArray &cookie) { std::lock_guard l(m_mutex); m_cookie = cookie; }
    void setCheckCookie(bool check) { std::lock_guard l(m_mutex); m_checkCookie = check; }

    void store(const Documento &doc);
    Documento document(const QString &chave) const;
    bool has(const QString &chave) const;
    void remove(const QString &chave);
    // Every stored document, by key.
    QList<Documento> documents() const;

    // Answers of the configuration queries.
    void setModoOperacao(const QString &modo) { std::lock_guard l(m_mutex); m_modo = modo; }
    void setNumeroAutomatico(const QString &valor) { std::lock_guard l(m_mutex); m_numeroAutomatico = valor; }
    void setVencimentoCertificado(const QString &valor) { std::lock_guard l(m_mutex); m_vencimento = valor; }
    void setStatus(const QString &status) { std::lock_guard l(m_mutex); m_status = status; }
    // The status answer of one kind ("nfce", "nfe"…), before the shared one.
    void setStatus(const QString &kind, const QString &status) { std::lock_guard l(m_mutex); m_statusKind[kind] = status; }
    // The environment the configuration query names ("1" production, "2" homologation).
    void setAmbiente(const QString &ambiente) { std::lock_guard l(m_mutex); m_ambiente = ambiente; }

    // What the manager writes before the XML of a consult's XML field.
    static inline const QString kPrefixoXml = QStringLiteral("[XMLCTE]=");

    // mdfe/envia: each block of the posted batch (ID_3=MDFe<key>) enters
    // the store, authorised unless a document of that key was stored
    // before; the answer has one line per block, by default
    // "<idLote>|<key>|Lote recebido|" (setEnviaLinha replaces it).
    using EnviaLinha = std::function<QString(const QString &lote, const QString &chave)>;
    void setEnviaLinha(EnviaLinha linha) { std::lock_guard l(m_mutex); m_enviaLinha = std::move(linha); }
    // mdfe/resolve of a key; by default "OK|<key>|", and a REGISTRADA
    // document, or one the store does not know, becomes AUTORIZADA.
    using Resolve = std::function<QString(const QString &chave)>;
    void setResolve(Resolve resposta) { std::lock_guard l(m_mutex); m_resolve = std::move(resposta); }
    // Keys received by mdfe/descarta, in order.
    QStringList descartadas() const { std::lock_guard l(m_mutex); return m_descartadas; }

    // Fields of a request body in the order sent: field form, or the
    // encoded-list form (percent-decoded whole, split at CR LF and at the
    // first "=").
    static QList<QPair<QString, QString>> fields(const QByteArray &body);

    // The ranges voided through <kind>/inutiliza, told apart as the
    // manager tells them: the kind, the issuer's CNPJ, the series and the
    // two numbers posted (NFIni/NFFin or CTIni/CTFin, names in any case).
    // A range voided before is answered with its first answer.
    static QString faixaInutilizada(const QString &kind, const QList<QPair<QString, QString>> &campos);
    // The first answer that voided the range; empty when none did.
    QString inutilizacao(const QString &faixa) const;
    void registrarInutilizacao(const QString &faixa, const QString &resposta);

    // One consult line: the asked fields, "|"-separated, each followed by "|".
    static QString consultLine(const Documento &doc, const QStringList &campos);
    // A consult line ("|"-delimited) in one of the forms the tests of its
    // reading name: "whole" (as given), "last field unended" (no delimiter
    // after the last field), "without the XML" (the XML field and its
    // delimiter left out), "cut inside a field" (cut in the middle of field
    // campo, 0-based), "cut inside the XML", "EXCEPTION" (the manager's),
    // "spoilt" (RelayPeer's garbling).
    static QString consultLineAs(const QString &linha, const QString &forma, int campo = 8);
    // The rows of a test of one consult's lines, under "<via>: <form>":
    // columns (bool, "forma" QString, "campo" int, "lida" bool), the first
    // the test's own (primeiro). Whole and last field unended are read;
    // with xml, without the XML too, cut inside it not; a cut inside field
    // campo, a cut inside field antesDoUltimo (the one before the last
    // read, since that one may come unended), spoilt and, with excecao, the
    // EXCEPTION are not.
    struct FormasDaConsulta
    {
        int campo = 8;
        int antesDoUltimo = 0;
        bool xml = false;
        bool excecao = true;
    };
    static void consultLineRows(const char *via, bool primeiro, const FormasDaConsulta &formas);
    // The columns of those rows, the first named primeiro.
    static void consultLineColumns(const char *primeiro);

    // The consult by key's answer (the line, or the EXCEPTION of a key the
    // store does not know), given the key; empty keeps it.
    using Consulta = std::function<QString(const QString &chave, const QString &linha)>;
    void setConsulta(Consulta consulta) { std::lock_guard l(m_mutex); m_consulta = std::move(consulta); }

    // The consult by key (Filtro=chave=K): one line of the asked fields, or
    // an EXCEPTION for a key the store does not know.
    FakePeer::Reply consulta(const FakePeer::Request &r);

private:
    FakePeer::Reply enviaMDFe(const FakePeer::Request &r);
    FakePeer::Reply resolveMDFe(const FakePeer::Request &r);
    bool cookieOk(const FakePeer::Request &r) const;

    FakePeer m_peer;
    mutable std::mutex m_mutex;
    QByteArray m_cookie;
    bool m_checkCookie = false;
    QMap<QString, Documento> m_docs;
    EnviaLinha m_enviaLinha;
    Consulta m_consulta;
    Resolve m_resolve;
    QStringList m_descartadas;
    QMap<QString, QString> m_inutilizadas;  // range -> its first answer
    int m_protocolo = 0;
    QString m_modo = QStringLiteral("NORMAL");
    QString m_numeroAutomatico = QStringLiteral("0");
    QString m_ambiente = QStringLiteral("2");
    QString m_vencimento = QStringLiteral("31/12/2099 23:59:59");
    QMap<QString, QString> m_statusKind;
    QString m_status = QStringLiteral("[Servico]|AMBIENTE=Homologação;|MODOATUAL=Normal|[Sefaz]|NORMAL=107 Servico em Operacao|[Estatística]");
};
