/*
 * Answers HTTP requests as an e-document manager would, from an in-memory store of documents by
 * key. The constructor registers the routes on the peer, and each handler sits behind the cookie
 * check and answers plain text. Sending or resolving an MDF-e fills the store, and a consult turns
 * a stored document into a line of the asked fields. One non-recursive mutex covers the shared
 * state, so code holding it must not call a method that locks. The static helpers touch no state.
 */
#include "support/FakeManager.h"
#include "support/RelayPeer.h"

#include <QDateTime>
#include <QTest>

namespace {

FakePeer::Reply text(const QString &body)
{
    return {200, body.toUtf8(), "text/plain; charset=utf-8"};
}

const FakePeer::Reply kCookieException{200, "EXCEPTION|EspdManCookieException|Credenciais do Manager inválidas",
                                       "text/plain; charset=utf-8"};

// Compares names in lower case, so cStat and CSTAT are the same. Several names may lead to one
// member, and an unknown name gives an empty string, just as an empty field does.
QString campoDe(const FakeManager::Documento &d, const QString &campo)
{
    const QString c = campo.toLower();
    if (c == QLatin1String("nprotenvio")) return d.protocolo;
    if (c == QLatin1String("chave")) return d.chave;
    if (c == QLatin1String("cstat")) return d.cstat;
    if (c == QLatin1String("motivo")) return d.motivo;
    if (c == QLatin1String("situacao")) return d.situacao;
    if (c == QLatin1String("envemail")) return d.envemail;
    if (c == QLatin1String("email")) return d.email;
    if (c == QLatin1String("dtcancelamento")) return d.dtCancelamento;
    if (c == QLatin1String("dtautorizacao")) return d.dtAutorizacao;
    if (c == QLatin1String("nmdf")) return d.numero;
    if (c == QLatin1String("serie")) return d.serie;
    if (c == QLatin1String("nprotcanc")) return d.protocoloCancelamento;
    if (c == QLatin1String("dtencerramento")) return d.dtEncerramento;
    if (c == QLatin1String("nprotenc")) return d.protocoloEncerramento;
    if (c == QLatin1String("nlote")) return d.lote;
    if (c == QLatin1String("xml")) return d.xml;
    if (c == QLatin1String("xmlcancdestinatario")) return d.xmlCancelamento;
    // The CT-e's names of the same fields; its XML fields come after 9
    // characters of the manager's own, which the console drops.
    if (c == QLatin1String("xmotivo")) return d.motivo;
    if (c == QLatin1String("emailtomador")) return d.email;
    if (c == QLatin1String("nct") || c == QLatin1String("numero")) return d.numero;
    if (c == QLatin1String("xmlcteautorizado")) return d.xml.isEmpty() ? QString() : FakeManager::kPrefixoXml + d.xml;
    if (c == QLatin1String("xmlctecancelamento"))
        return d.xmlCancelamento.isEmpty() ? QString() : FakeManager::kPrefixoXml + d.xmlCancelamento;
    // The NF-e's names: the batch consult's XML field, after the same 9
    // characters.
    if (c == QLatin1String("nnf")) return d.numero;
    if (c == QLatin1String("xmldestinatario")) return d.xml.isEmpty() ? QString() : FakeManager::kPrefixoXml + d.xml;
    return {};
}

// "Filtro=chave=K": the query reader splits at the first "=", so the value is "chave=K".
QString chaveDoFiltro(const FakePeer::Request &r)
{
    const QString filtro = r.queryValue(QStringLiteral("Filtro"));
    return filtro.startsWith(QLatin1String("chave=")) ? filtro.mid(6) : filtro;
}

} // namespace

FakeManager::FakeManager()
{
    // Wraps a handler so that the cookie is checked on each request. cookieOk releases the mutex
    // before the handler runs, which lets the handler lock it again; holding it across both would
    // deadlock.
    const auto guarded = [this](auto handler) {
        return [this, handler](const FakePeer::Request &r) -> FakePeer::Reply {
            if (!cookieOk(r))
                return kCookieException;
            return handler(r);
        };
    };
    for (const QString &kind : {QStringLiteral("nfe"), QStringLiteral("nfce"), QStringLiteral("cte"), QStringLiteral("mdfe"),
                               QStringLiteral("nfse")}) {
        const QString base = QStringLiteral("/ManagerAPIWeb/") + kind;
        m_peer.route("GET", base + QStringLiteral("/modo"), guarded([this](const FakePeer::Request &r) {
            std::lock_guard l(m_mutex);
            // The first recognised parameter in query order decides the answer: GETCONFIG followed
            // by MODO=X reports the configuration and leaves the mode as it was. The mode is one
            // value shared by the kinds.
            for (const auto &[name, value] : r.query) {
                const QString n = name.toUpper();
                if (n == QLatin1String("GETVENCIMENTOCERTIFICADO"))
                    return text(m_vencimento);
                if (n == QLatin1String("GETCONFIG"))
                    return text(QStringLiteral("ModoOperacao=%1\r\nNumeroAutomatico=%2\r\nAmbiente=%3\r\n")
                                    .arg(m_modo, m_numeroAutomatico, m_ambiente));
                if (n == QLatin1String("MODO")) {
                    m_modo = value;
                    return text(QStringLiteral("OK|Modo alterado para ") + value);
                }
            }
            return text(QStringLiteral("ModoOperacao=%1\r\n").arg(m_modo));
        }));
        m_peer.route("GET", base + QStringLiteral("/status"), guarded([this, kind](const FakePeer::Request &) {
            std::lock_guard l(m_mutex);
            return text(m_statusKind.value(kind, m_status));
        }));
        m_peer.route("GET", base + QStringLiteral("/consulta"), guarded([this](const FakePeer::Request &r) { return consulta(r); }));
    }
    m_peer.route("POST", QStringLiteral("/ManagerAPIWeb/mdfe/envia"),
                 guarded([this](const FakePeer::Request &r) { return enviaMDFe(r); }));
    m_peer.route("POST", QStringLiteral("/ManagerAPIWeb/mdfe/resolve"),
                 guarded([this](const FakePeer::Request &r) { return resolveMDFe(r); }));
    m_peer.route("POST", QStringLiteral("/ManagerAPIWeb/mdfe/descarta"), guarded([this](const FakePeer::Request &r) {
        const auto campos = fields(r.body);
        std::lock_guard l(m_mutex);
        // The key is only recorded; the document stays in the store, and a key sent twice is
        // listed twice.
        for (const auto &[name, value] : campos) {
            if (name == QLatin1String("chaveNota"))
                m_descartadas << value;
        }
        return text(QStringLiteral("OK|Descartado|"));
    }));
}

bool FakeManager::cookieOk(const FakePeer::Request &r) const
{
    std::lock_guard l(m_mutex);
    return !m_checkCookie || r.header("Cookie") == m_cookie;
}

FakePeer::Reply FakeManager::consulta(const FakePeer::Request &r)
{
    const QString chave = chaveDoFiltro(r);
    const QStringList campos = r.queryValue(QStringLiteral("Campos")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    QString linha;
    Consulta roteiro;
    {
        // The line and the script are copied out under the lock and the script runs after its
        // release, so a script may call back into this manager, for instance document().
        std::lock_guard l(m_mutex);
        linha = m_docs.contains(chave) ? consultLine(m_docs.value(chave), campos)
                                       : QStringLiteral("EXCEPTION|EspdManMDFeNotFoundException|Documento não encontrado");
        roteiro = m_consulta;
    }
    const QString resposta = roteiro ? roteiro(chave, linha) : QString();
    return text(resposta.isEmpty() ? linha : resposta);
}

// Reads the batch in one pass: a marker line closes the block before it, and the end of the text
// closes the last one. The batch id carries over to later blocks until another IDLOTE line
// replaces it.
FakePeer::Reply FakeManager::enviaMDFe(const FakePeer::Request &r)
{
    QString arquivo;
    for (const auto &[name, value] : fields(r.body)) {
        if (name == QLatin1String("arquivo"))
            arquivo = value;
    }
    std::lock_guard l(m_mutex);
    QString resposta;
    Documento doc;
    QString lote;
    // Closes the block being read. The first marker finds no key yet and adds nothing. A key
    // already stored keeps its document untouched but still gets an answer line.
    const auto fim = [&] {
        if (doc.chave.isEmpty())
            return;
        if (!m_docs.contains(doc.chave)) {
            doc.protocolo = QString::number(935260000000000 + ++m_protocolo);
            doc.cstat = QStringLiteral("100");
            doc.motivo = QStringLiteral("Autorizado o uso do MDF-e");
            doc.situacao = QStringLiteral("AUTORIZADA");
            doc.dtAutorizacao = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
            doc.lote = lote;
            doc.xml = QStringLiteral("<mdfeProc><MDFe Id=\"MDFe%1\"/></mdfeProc>").arg(doc.chave);
            m_docs.insert(doc.chave, doc);
        }
        // The script runs with the mutex held, so it must not call a method of this manager that
        // locks.
        resposta += m_enviaLinha ? m_enviaLinha(lote, doc.chave) : lote + QLatin1Char('|') + doc.chave + QStringLiteral("|Lote recebido|");
        resposta += QStringLiteral("\r\n");
        doc = Documento();
    };
    for (const QString &linha : arquivo.split(QStringLiteral("\r\n"))) {
        const int eq = linha.indexOf(QLatin1Char('='));
        const QString nome = eq < 0 ? linha : linha.left(eq).toUpper();
        // For ID_3 the first four characters of the value are dropped to leave the key, as in
        // MDFe35... giving 35...
        const QString valor = eq < 0 ? QString() : linha.mid(eq + 1);
        if (linha == QLatin1String("incluirenviMDFe"))
            fim();
        else if (nome == QLatin1String("IDLOTE"))
            lote = valor;
        else if (nome == QLatin1String("ID_3"))
            doc.chave = valor.mid(4);
        else if (nome == QLatin1String("NMDF_10"))
            doc.numero = valor;
        else if (nome == QLatin1String("SERIE_9"))
            doc.serie = valor;
    }
    fim();
    return text(resposta);
}

// Without a script, a document in a situation other than REGISTRADA is left as it is and still
// answered OK. An empty key creates nothing and gives "OK||".
FakePeer::Reply FakeManager::resolveMDFe(const FakePeer::Request &r)
{
    QString chave;
    for (const auto &[name, value] : fields(r.body)) {
        if (name == QLatin1String("chaveNota"))
            chave = value;
    }
    std::lock_guard l(m_mutex);
    // A script replaces the whole step and the store is not touched. It runs with the mutex held,
    // so it must not call a method that locks.
    if (m_resolve)
        return text(m_resolve(chave));
    auto it = m_docs.find(chave);
    if (it == m_docs.end() && !chave.isEmpty()) {
        // A manifest left in processing before this manager knew it (the
        // demo's): the resolve authorises it.
        Documento doc;
        doc.chave = chave;
        doc.protocolo = QString::number(935260000000000 + ++m_protocolo);
        // Entered as REGISTRADA so that the step below, shared with documents already stored, sets
        // the authorised state.
        doc.situacao = QStringLiteral("REGISTRADA");
        doc.dtAutorizacao = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
        // The number takes characters 25 to 33 of the access key and the series 22 to 24, counted
        // from 0. The conversion drops leading zeros, so 000001234 becomes 1234 and 001 becomes 1.
        doc.numero = QString::number(chave.mid(25, 9).toLongLong());
        doc.serie = QString::number(chave.mid(22, 3).toInt());
        doc.xml = QStringLiteral("<mdfeProc><MDFe Id=\"MDFe%1\"/></mdfeProc>").arg(chave);
        it = m_docs.insert(chave, doc);
    }
    if (it != m_docs.end() && it->situacao.toUpper() == QLatin1String("REGISTRADA")) {
        it->situacao = QStringLiteral("AUTORIZADA");
        it->cstat = QStringLiteral("100");
        it->motivo = QStringLiteral("Autorizado o uso do MDF-e");
    }
    return text(QStringLiteral("OK|") + chave + QLatin1Char('|'));
}

void FakeManager::store(const Documento &doc)
{
    std::lock_guard l(m_mutex);
    m_docs.insert(doc.chave, doc);
}

FakeManager::Documento FakeManager::document(const QString &chave) const
{
    std::lock_guard l(m_mutex);
    return m_docs.value(chave);
}

void FakeManager::remove(const QString &chave)
{
    std::lock_guard l(m_mutex);
    m_docs.remove(chave);
}

QList<FakeManager::Documento> FakeManager::documents() const
{
    std::lock_guard l(m_mutex);
    return m_docs.values();
}

bool FakeManager::has(const QString &chave) const
{
    std::lock_guard l(m_mutex);
    return m_docs.contains(chave);
}

QString FakeManager::consultLine(const Documento &doc, const QStringList &campos)
{
    QString line;
    // Each name adds a column even when it is unknown or its value empty, so positions hold:
    // cStat, an unknown name and serie give "100||1|" for status 100 and series 1.
    for (const QString &c : campos)
        line += campoDe(doc, c) + QLatin1Char('|');
    return line;
}

// Builds the key of a voided range, such as "nfe|CNPJ|1|5|7" for numbers 5 to 7 of series 1.
// Values count as posted, so 05 and 5 make different ranges, and a missing field leaves its place
// empty.
QString FakeManager::faixaInutilizada(const QString &kind, const QList<QPair<QString, QString>> &campos)
{
    QString cnpj, serie, inicial, final;
    for (const auto &[nome, valor] : campos) {
        const QString n = nome.toLower();
        if (n == QLatin1String("cnpj"))
            cnpj = valor;
        else if (n == QLatin1String("serie"))
            serie = valor;
        else if (n == QLatin1String("nfini") || n == QLatin1String("ctini"))
            inicial = valor;
        else if (n == QLatin1String("nffin") || n == QLatin1String("ctfin"))
            final = valor;
    }
    return QStringList{kind, cnpj, serie, inicial, final}.join(QLatin1Char('|'));
}

QString FakeManager::inutilizacao(const QString &faixa) const
{
    std::lock_guard l(m_mutex);
    return m_inutilizadas.value(faixa);
}

void FakeManager::registrarInutilizacao(const QString &faixa, const QString &resposta)
{
    std::lock_guard l(m_mutex);
    if (!m_inutilizadas.contains(faixa))
        m_inutilizadas.insert(faixa, resposta);
}

QString FakeManager::consultLineAs(const QString &linha, const QString &forma, int campo)
{
    // The order of the marks matters: the prefix stands ahead of the XML's own "<", so searching
    // for "<" first would leave the prefix behind in the cut line.
    const auto inicioDoXml = [&linha] {
        for (const QString &marca : {kPrefixoXml, QStringLiteral("<![CDATA["), QStringLiteral("<")}) {
            const qsizetype at = linha.indexOf(marca);
            if (at >= 0)
                return at;
        }
        return qsizetype(-1);
    };
    if (forma == QLatin1String("whole"))
        return linha;
    if (forma == QLatin1String("last field unended"))
        return linha.endsWith(QLatin1Char('|')) ? linha.chopped(1) : linha;
    if (forma == QLatin1String("without the XML")) {
        const qsizetype at = inicioDoXml();
        // The extra character dropped is the delimiter ahead of the XML: "100|K|[XMLCTE]=<a/>|"
        // becomes "100|K". Fields after the XML go too, so this form suits a line whose XML comes
        // last, with a field before it.
        return at < 0 ? linha : linha.left(at).chopped(1);
    }
    if (forma == QLatin1String("cut inside a field")) {
        // Walks past campo delimiters to the field's start, then keeps half the field, rounded up:
        // field 1 of "ab|cdef|" starts at 3 and ends at 7, so "ab|cd" remains. The line must hold
        // that field with its closing delimiter.
        qsizetype inicio = 0;
        for (int i = 0; i < campo; ++i)
            inicio = linha.indexOf(QLatin1Char('|'), inicio) + 1;
        const qsizetype fim = linha.indexOf(QLatin1Char('|'), inicio);
        return linha.left(inicio + (fim - inicio + 1) / 2);
    }
    if (forma == QLatin1String("cut inside the XML")) {
        // Half of what follows the XML's start is kept, closing delimiter included in the count;
        // the line must hold an XML mark.
        const qsizetype at = inicioDoXml();
        return linha.left(at + (linha.size() - at) / 2);
    }
    if (forma == QLatin1String("EXCEPTION"))
        return QStringLiteral("EXCEPTION|EspdManException|Falha ao consultar o documento|");
    if (forma == QLatin1String("spoilt"))
        return QString::fromUtf8(RelayPeer::garble(linha.toUtf8()));
    return linha;
}

// Must run before consultLineRows, whose rows stream their values in this same order and with
// these types.
void FakeManager::consultLineColumns(const char *primeiro)
{
    QTest::addColumn<bool>(primeiro);
    QTest::addColumn<QString>("forma");
    QTest::addColumn<int>("campo"); // the field a cut falls in
    QTest::addColumn<bool>("lida");
}

void FakeManager::consultLineRows(const char *via, bool primeiro, const FormasDaConsulta &formas)
{
    const auto linha = [&](const char *forma, int campo, bool lida, const char *nome = nullptr) {
        QTest::addRow("%s: %s", via, nome ? nome : forma) << primeiro << QString::fromLatin1(forma) << campo << lida;
    };
    linha("whole", 0, true);
    linha("last field unended", 0, true);
    if (formas.xml) {
        linha("without the XML", 0, true);
        linha("cut inside the XML", 0, false);
    }
    linha("cut inside a field", formas.campo, false);
    // Shares its form with the row above, so it carries a title of its own to keep the two apart
    // in the test's output.
    linha("cut inside a field", formas.antesDoUltimo, false, "cut before the last field");
    linha("spoilt", 0, false);
    if (formas.excecao)
        linha("EXCEPTION", 0, false);
}

QList<QPair<QString, QString>> FakeManager::fields(const QByteArray &body)
{
    QList<QPair<QString, QString>> out;
    // A raw "=" marks the field form, since the list form arrives with its "=" signs
    // percent-encoded. Pairs are split before decoding, so an encoded "&" stays inside its value:
    // "a=b%26c" gives a with "b&c".
    if (body.contains('=')) {
        for (const QByteArray &pair : body.split('&')) {
            const int eq = pair.indexOf('=');
            out.append({FakePeer::percentDecode(eq < 0 ? pair : pair.left(eq), true),
                        eq < 0 ? QString() : FakePeer::percentDecode(pair.mid(eq + 1), true)});
        }
        return out;
    }
    // Here decoding comes first, as the line breaks and "=" signs are encoded too:
    // "A%3D1%0D%0AB%3D2" gives A with 1 and B with 2. An empty body gives an empty list.
    const QString text = FakePeer::percentDecode(body, true);
    for (const QString &line : text.split(QLatin1String("\r\n"), Qt::SkipEmptyParts)) {
        const int eq = line.indexOf(QLatin1Char('='));
        out.append({eq < 0 ? line : line.left(eq), eq < 0 ? QString() : line.mid(eq + 1)});
    }
    return out;
}
