/*
 * Adds to a FakeManager the send, consult, resolve, discard and void routes of one document kind,
 * whose names and texts come from a Tipo. Documents live in the manager's store, while this object
 * keeps the keys of each batch, the batches and discards received, and the scripts. A handler
 * works out a default answer and passes it through roteiro(), where a script may replace it. The
 * routes capture this object, so it must stay alive while the peer can serve them.
 */
#include "support/FakeManagerEnvio.h"

#include <QDateTime>

namespace {

FakePeer::Reply texto(const QString &corpo)
{
    return {200, corpo.toUtf8(), "text/plain; charset=utf-8"};
}

// Takes the first field of that name in any letter case. A missing field and an empty one both
// give an empty string.
QString campo(const QList<QPair<QString, QString>> &campos, const QString &nome)
{
    for (const auto &[n, v] : campos) {
        if (n.compare(nome, Qt::CaseInsensitive) == 0)
            return v;
    }
    return {};
}

} // namespace

FakeManagerEnvio::Tipo FakeManagerEnvio::CTe()
{
    return {QStringLiteral("cte"),
            QStringLiteral("incluirCTe"),
            QStringLiteral("ID_3"),
            QStringLiteral("CTe"),
            QStringLiteral("idLote"),
            QStringLiteral("nCT_12"),
            QStringLiteral("serie_11"),
            QStringLiteral("Autorizado o uso do CT-e"),
            QStringLiteral("<cteProc versao=\"3.00\"><CTe><infCte Id=\"CTe%1\"/></CTe></cteProc>"),
            QStringLiteral("EXCEPTION|EspdManCTeNotFoundException|CTe não foi encontrado no Manager")};
}

FakeManagerEnvio::Tipo FakeManagerEnvio::NFe()
{
    return {QStringLiteral("nfe"),
            QStringLiteral("INCLUIR"),
            QStringLiteral("ID_A03"),
            QStringLiteral("NFe"),
            QStringLiteral("NumLote"),
            QStringLiteral("nNF_B08"),
            QStringLiteral("serie_B07"),
            QStringLiteral("Autorizado o uso da NF-e"),
            QStringLiteral("<nfeProc versao=\"4.00\"><NFe><infNFe Id=\"NFe%1\"/></NFe></nfeProc>"),
            QStringLiteral("EXCEPTION|EspdManNFeNotFoundException|NFe não foi encontrada no Manager")};
}

FakeManagerEnvio::Tipo FakeManagerEnvio::NFCe()
{
    Tipo t = NFe();
    t.tipo = QStringLiteral("nfce");
    t.prefixoChave = QStringLiteral("NFCE");
    t.motivoAutorizado = QStringLiteral("Autorizado o uso da NFC-e");
    t.naoEncontrado = QStringLiteral("EXCEPTION|EspdManNFCeHandleNotFoundException|NFCe não foi encontrada no Manager");
    // A wrapper set here also makes consulta() answer a key through consultaPorChave() instead of
    // the manager.
    t.xmlConsulta = QStringLiteral("<![CDATA[%1]]>");
    return t;
}

FakeManagerEnvio::FakeManagerEnvio(FakeManager &manager, Tipo tipo) : m_manager(manager), m_tipo(std::move(tipo))
{
    const QString base = QStringLiteral("/ManagerAPIWeb/") + m_tipo.tipo;
    FakePeer &peer = m_manager.peer();
    peer.route("POST", base + QStringLiteral("/envia"), [this](const FakePeer::Request &r) { return envia(r); });
    peer.route("GET", base + QStringLiteral("/consulta"), [this](const FakePeer::Request &r) { return consulta(r); });
    peer.route("POST", base + QStringLiteral("/resolve"), [this](const FakePeer::Request &r) { return resolve(r); });
    peer.route("POST", base + QStringLiteral("/descarta"), [this](const FakePeer::Request &r) { return descarta(r); });
    peer.route("POST", base + QStringLiteral("/inutiliza"), [this](const FakePeer::Request &r) { return inutiliza(r); });
}

// A new script for a route replaces the old one. What it receives depends on the route: the batch
// text for envia, the batch id for lote, the key for consulta, resolve and descarta, and the raw
// body for inutiliza.
void FakeManagerEnvio::script(const QString &rota, Script resposta)
{
    std::lock_guard l(m_mutex);
    m_scripts.insert(rota, std::move(resposta));
}

// Consults take three paths, so three hooks are set: by batch, by key through consultaPorChave(),
// and by key through the manager. The last sits on the shared manager and so reshapes its consults
// of other kinds too. A batch answer is reshaped line by line.
void FakeManagerEnvio::consultasComo(const QString &forma, int campo)
{
    script(QStringLiteral("lote"), [forma, campo](const QString &, const QString &padrao) {
        QString resposta;
        for (const QString &linha : padrao.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            resposta += FakeManager::consultLineAs(linha, forma, campo) + QStringLiteral("\r\n");
        return resposta;
    });
    const auto linha = [forma, campo](const QString &, const QString &padrao) {
        return FakeManager::consultLineAs(padrao, forma, campo);
    };
    script(QStringLiteral("consulta"), linha);
    m_manager.setConsulta(linha);
}

QStringList FakeManagerEnvio::descartadas() const
{
    std::lock_guard l(m_mutex);
    return m_descartadas;
}

QStringList FakeManagerEnvio::lotes() const
{
    std::lock_guard l(m_mutex);
    return m_lotesRecebidos;
}

// The script is copied under the lock and called after its release, so it may call descartadas()
// or lotes() without deadlock. An empty answer counts as no script.
QString FakeManagerEnvio::roteiro(const QString &rota, const QString &recebido, const QString &padrao) const
{
    Script script;
    {
        std::lock_guard l(m_mutex);
        script = m_scripts.value(rota);
    }
    const QString resposta = script ? script(recebido, padrao) : QString();
    return resposta.isEmpty() ? padrao : resposta;
}

// Builds an authorised document without storing it. It locks the mutex, so callers must not hold
// it, and each call uses up a protocol number; a counter still at 0 gives 135260000000001.
FakeManager::Documento FakeManagerEnvio::autorizado(const QString &chave)
{
    FakeManager::Documento doc;
    doc.chave = chave;
    {
        std::lock_guard l(m_mutex);
        doc.protocolo = QString::number(135260000000000 + ++m_protocolo);
    }
    doc.cstat = QStringLiteral("100");
    doc.motivo = m_tipo.motivoAutorizado;
    doc.situacao = QStringLiteral("AUTORIZADA");
    doc.dtAutorizacao = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    doc.xml = m_tipo.xml.arg(chave);
    return doc;
}

FakePeer::Reply FakeManagerEnvio::envia(const FakePeer::Request &r)
{
    const QString arquivo = campo(FakeManager::fields(r.body), QStringLiteral("arquivo"));
    QString lote;
    QList<FakeManager::Documento> documentos;
    for (const QString &linha : arquivo.split(QStringLiteral("\r\n"))) {
        const int eq = linha.indexOf(QLatin1Char('='));
        const QString nome = eq < 0 ? linha : linha.left(eq);
        const QString valor = eq < 0 ? QString() : linha.mid(eq + 1);
        // A marker opens a new document and later lines fill the last one opened; apart from the
        // batch id, lines ahead of the first marker are skipped. The key loses as many characters
        // as prefixoChave has, three for NFe.
        if (linha.compare(m_tipo.inicioBloco, Qt::CaseInsensitive) == 0)
            documentos.append(FakeManager::Documento());
        else if (nome.compare(m_tipo.campoLote, Qt::CaseInsensitive) == 0)
            lote = valor;
        else if (documentos.isEmpty())
            continue;
        else if (nome.compare(m_tipo.campoChave, Qt::CaseInsensitive) == 0)
            documentos.last().chave = valor.mid(m_tipo.prefixoChave.size());
        else if (nome.compare(m_tipo.campoNumero, Qt::CaseInsensitive) == 0)
            documentos.last().numero = valor;
        else if (nome.compare(m_tipo.campoSerie, Qt::CaseInsensitive) == 0)
            documentos.last().serie = valor;
    }
    for (const FakeManager::Documento &lido : documentos) {
        if (lido.chave.isEmpty())
            continue;
        // A resent key keeps its stored state and protocol; the number and series sent only fill
        // gaps, while the batch becomes the latest. This comes before the lock below, since
        // autorizado() locks the same mutex.
        FakeManager::Documento doc = m_manager.has(lido.chave) ? m_manager.document(lido.chave) : autorizado(lido.chave);
        doc.numero = doc.numero.isEmpty() ? lido.numero : doc.numero;
        doc.serie = doc.serie.isEmpty() ? lido.serie : doc.serie;
        doc.lote = lote;
        m_manager.store(doc);
        std::lock_guard l(m_mutex);
        // Removing first keeps a key once per batch and moves it to the end: A, B, A leaves B, A.
        // A key sent again in a second batch stays listed under the first as well.
        m_lotes[lote].removeAll(doc.chave);
        m_lotes[lote].append(doc.chave);
    }
    {
        std::lock_guard l(m_mutex);
        m_lotesRecebidos << lote;
    }
    return texto(roteiro(QStringLiteral("envia"), arquivo, lote + QStringLiteral("|Lote recebido com sucesso|")));
}

FakePeer::Reply FakeManagerEnvio::consulta(const FakePeer::Request &r)
{
    const QString filtro = r.queryValue(QStringLiteral("Filtro"));
    if (!filtro.startsWith(QLatin1String("lote="))) {
        if (m_tipo.xmlConsulta.isEmpty())
            return m_manager.consulta(r);
        return consultaPorChave(r, filtro);
    }
    const QString lote = filtro.mid(5);
    const QStringList campos = r.queryValue(QStringLiteral("Campos")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    QStringList chaves;
    {
        std::lock_guard l(m_mutex);
        chaves = m_lotes.value(lote);
    }
    QString resposta;
    for (const QString &chave : chaves) {
        // A key removed from the store since the send is still in the batch list, so it is passed
        // over here.
        if (m_manager.has(chave))
            resposta += FakeManager::consultLine(m_manager.document(chave), campos) + QStringLiteral("\r\n");
    }
    return texto(roteiro(QStringLiteral("lote"), lote, resposta));
}

FakePeer::Reply FakeManagerEnvio::consultaPorChave(const FakePeer::Request &r, const QString &filtro)
{
    QString chave = filtro.startsWith(QLatin1String("chave=")) ? filtro.mid(6) : filtro;
    // Keeps what precedes the first "+" or space, so anything after the key is dropped: "K+x"
    // gives K.
    chave = chave.section(QLatin1Char('+'), 0, 0).section(QLatin1Char(' '), 0, 0);
    const QStringList campos = r.queryValue(QStringLiteral("Campos")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    // Stays empty for a key the store does not know, which makes the default answer an empty body.
    QString linha;
    if (m_manager.has(chave)) {
        const FakeManager::Documento doc = m_manager.document(chave);
        linha = FakeManager::consultLine(doc, campos);
        // Prefix and XML are swapped together: "[XMLCTE]=<a/>" becomes "<![CDATA[<a/>]]>" under
        // the NFC-e wrapper. XML asked for by a name that gives it without the prefix is left
        // bare.
        if (!doc.xml.isEmpty())
            linha.replace(FakeManager::kPrefixoXml + doc.xml, m_tipo.xmlConsulta.arg(doc.xml));
        // No delimiter follows the last field.
        linha.chop(1);
    }
    return texto(roteiro(QStringLiteral("consulta"), chave, linha));
}

FakePeer::Reply FakeManagerEnvio::resolve(const FakePeer::Request &r)
{
    const QString chave = campo(FakeManager::fields(r.body), QStringLiteral("chaveNota"));
    const QString padrao = QStringLiteral("OK|") + chave + QLatin1Char('|');
    const QString resposta = roteiro(QStringLiteral("resolve"), chave, padrao);
    // A scripted answer leaves the store as it was, but a script that returns the default text
    // still goes on to authorise.
    if (resposta != padrao || chave.isEmpty())
        return texto(resposta);
    // A document left in processing before this manager knew it (the
    // demo's) is registered and authorised by the resolve.
    FakeManager::Documento doc = m_manager.has(chave) ? m_manager.document(chave) : autorizado(chave);
    // An unknown key was authorised just above and skips this step. A stored document gets the new
    // state but keeps the protocol, date and XML it already has.
    if (doc.situacao.compare(QLatin1String("REGISTRADA"), Qt::CaseInsensitive) == 0) {
        const FakeManager::Documento novo = autorizado(chave);
        doc.situacao = novo.situacao;
        doc.cstat = novo.cstat;
        doc.motivo = novo.motivo;
        if (doc.protocolo.isEmpty())
            doc.protocolo = novo.protocolo;
        if (doc.dtAutorizacao.isEmpty())
            doc.dtAutorizacao = novo.dtAutorizacao;
        if (doc.xml.isEmpty())
            doc.xml = novo.xml;
    }
    // Only a 44-character key is read for them: characters 25 to 33 as the number and 22 to 24 as
    // the series, without leading zeros.
    if (doc.numero.isEmpty() && chave.size() == 44) {
        doc.numero = QString::number(chave.mid(25, 9).toLongLong());
        doc.serie = QString::number(chave.mid(22, 3).toInt());
    }
    m_manager.store(doc);
    return texto(resposta);
}

FakePeer::Reply FakeManagerEnvio::descarta(const FakePeer::Request &r)
{
    const QString chave = campo(FakeManager::fields(r.body), QStringLiteral("chaveNota"));
    {
        std::lock_guard l(m_mutex);
        m_descartadas << chave;
    }
    // Read before the script runs. The document is removed only when it was known and the answer
    // is the default, so a scripted refusal keeps it.
    const bool conhecido = m_manager.has(chave);
    const QString padrao = conhecido ? QStringLiteral("OK|Descartado|") : m_tipo.naoEncontrado;
    const QString resposta = roteiro(QStringLiteral("descarta"), chave, padrao);
    if (conhecido && resposta == padrao)
        m_manager.remove(chave);
    return texto(resposta);
}

FakePeer::Reply FakeManagerEnvio::inutiliza(const FakePeer::Request &r)
{
    int protocolo;
    {
        std::lock_guard l(m_mutex);
        protocolo = ++m_protocolo;
    }
    // A range voided before is answered as it was the first time.
    const QString faixa = FakeManager::faixaInutilizada(m_tipo.tipo, FakeManager::fields(r.body));
    QString padrao = m_manager.inutilizacao(faixa);
    if (padrao.isEmpty())
        padrao = QStringLiteral("%1|102|Inutilização de número homologado").arg(135269900000000LL + protocolo);
    const QString resposta = roteiro(QStringLiteral("inutiliza"), QString::fromUtf8(r.body), padrao);
    // Only the default answer is registered, so after a scripted refusal the range can still be
    // voided. On a repeat padrao is the first answer, and registering it again changes nothing.
    if (resposta == padrao)
        m_manager.registrarInutilizacao(faixa, resposta);
    return texto(resposta);
}
