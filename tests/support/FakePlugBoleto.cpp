/*
 * Plays a bank-slip API from memory, so a test can register titles, query them, ask for a print
 * batch and fetch its PDF. The constructor's lambdas pass each request to a method of one shared
 * Estado, which gives a scripted reply if the route has one queued and otherwise works on its
 * maps. Ids flow forward: registration creates them, the query and the print request look them up,
 * the print request stores them under a protocol, and the download turns that protocol back into
 * ids. Handlers and the test's own calls take the same mutex before touching this state.
 */
#include "support/FakePlugBoleto.h"

#include "platform/core/JsonOrdenado.h"
#include "support/FakeManagerImpressao.h"

namespace {

const QString kBoletos = QStringLiteral("/api/v1/boletos");
const QString kLote = QStringLiteral("/api/v1/boletos/lote");
const QString kImpressao = QStringLiteral("/api/v1/boletos/impressao/lote");
const QByteArray kJson = "application/json; charset=utf-8";

FakePeer::Reply json(const TJson &corpo, int status = 200)
{
    return FakePeer::Reply{status, JsonSerializado(corpo).toUtf8(), kJson};
}

} // namespace

// The route lambdas each hold a shared_ptr to this state, so it lives until the last of them is
// gone, whichever of the owner or the peers lets go first.
struct FakePlugBoleto::Estado
{
    struct Titulo
    {
        QString situacao, motivo;
    };
    // A record registered: its id and the fields a title is found by.
    struct Registro
    {
        QString idIntegracao, nossoNumero, banco, conta;
    };

    // Not recursive: roteirizada locks it by itself, so each handler calls it before taking its
    // own lock. Calling it with the lock held would block the handler on itself.
    mutable std::mutex mutex;
    QMap<Rota, QList<FakePeer::Reply>> roteiro;
    // Keyed by integration id and filled by both registro and conhece. Only registro adds to
    // registrados, so a title given through conhece is found by id but not by nosso número.
    QMap<QString, Titulo> titulos;
    QList<Registro> registrados;
    QMap<QString, QStringList> lotes;
    QMap<QString, FakePeer::Reply> downloads;
    int ultimoId = 0, ultimoProtocolo = 0;

    // Takes the route's oldest scripted reply out of its queue, so each is used once. An empty
    // result tells the handler to build its own answer.
    std::optional<FakePeer::Reply> roteirizada(Rota rota)
    {
        std::lock_guard lock(mutex);
        QList<FakePeer::Reply> &respostas = roteiro[rota];
        if (respostas.isEmpty())
            return std::nullopt;
        return respostas.takeFirst();
    }

    FakePeer::Reply registro(const FakePeer::Request &pedido)
    {
        // A scripted reply returns before anything is stored: a test that scripts an acceptance
        // must also call conhece if a later query is to find that id.
        if (auto r = roteirizada(Rota::Registro))
            return *r;
        // The whole body is read before any state changes, so a body that fails to parse gets the
        // 400 without using up an id or registering part of the batch.
        QList<Registro> novos;
        try {
            for (const TJson &r : TJson::parse(pedido.body.toStdString()))
                novos.append({{}, campo(r, "TituloNossoNumero"), campo(r, "CedenteContaCodigoBanco"),
                              campo(r, "CedenteContaNumero")});
        } catch (const TJson::exception &) {
            return json({{"_status", "erro"}, {"_mensagem", "Requisição inválida"}}, 400);
        }
        std::lock_guard lock(mutex);
        QString id;
        for (Registro &r : novos) {
            // On a fresh service three records become PB1, PB2 and PB3, and the answer names only
            // PB3. An empty array leaves id empty and is still answered with 200.
            id = QStringLiteral("PB%1").arg(++ultimoId);
            r.idIntegracao = id;
            titulos.insert(id, {QStringLiteral("EMITIDO"), {}});
            registrados.append(r);
        }
        return FakePeer::Reply{200, RegistroAceito(id), kJson};
    }

    static QString campo(const TJson &registro, const char *nome)
    {
        // A missing or null field becomes an empty string, and a value that is no string becomes
        // its JSON text, so the number 123 is stored as "123" and a query for 123 finds it.
        const auto it = registro.find(nome);
        if (it == registro.end() || it->is_null())
            return {};
        return it->is_string() ? JsonQString(it->get<std::string>()) : JsonSerializado(*it);
    }

    // The records registered under the nosso números, in registration order.
    FakePeer::Reply consultaPorNossoNumero(const QString &numeros)
    {
        const QStringList procurados = numeros.split(QLatin1Char(','), Qt::SkipEmptyParts);
        TJson dados = TJson::array();
        std::lock_guard lock(mutex);
        for (const Registro &r : std::as_const(registrados)) {
            // The comparison is of exact text, so "007" does not find "7". Two records with the
            // same number both appear, while a number repeated in the query adds nothing.
            if (!procurados.contains(r.nossoNumero))
                continue;
            // The situation is read from titulos at query time, so a later conhece for the same id
            // changes what this query reports.
            dados.push_back({{"idintegracao", JsonTexto(r.idIntegracao)},
                             {"situacao", JsonTexto(titulos.value(r.idIntegracao).situacao)},
                             {"TituloNossoNumero", JsonTexto(r.nossoNumero)},
                             {"CedenteContaCodigoBanco", JsonTexto(r.banco)},
                             {"CedenteContaNumero", JsonTexto(r.conta)}});
        }
        return json({{"_status", "sucesso"}, {"_dados", dados}});
    }

    FakePeer::Reply consulta(const FakePeer::Request &pedido)
    {
        if (auto r = roteirizada(Rota::Consulta))
            return *r;
        // Nosso números take precedence: when the query carries them, any ids beside them are
        // ignored.
        const QString numeros = pedido.queryValue(QStringLiteral("TituloNossoNumero"));
        if (!numeros.isEmpty())
            return consultaPorNossoNumero(numeros);
        QString ids = pedido.queryValue(QStringLiteral("IdIntegracao"));
        if (ids.isEmpty())
            ids = pedido.queryValue(QStringLiteral("idIntegracao"));
        // Created as an array so that a query matching nothing still answers with an empty list in
        // "_dados".
        TJson dados = TJson::array();
        std::lock_guard lock(mutex);
        // Records come in the order of the ids asked, and an id asked twice is answered twice.
        // Unknown ids are left out without turning the answer into an error.
        for (const QString &id : ids.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const auto it = titulos.constFind(id);
            if (it == titulos.constEnd())
                continue;
            TJson registro = {{"idintegracao", JsonTexto(id)}, {"situacao", JsonTexto(it->situacao)}};
            if (!it->motivo.isEmpty())
                registro["motivo"] = JsonTexto(it->motivo);
            dados.push_back(std::move(registro));
        }
        return json({{"_status", "sucesso"}, {"_dados", dados}});
    }

    FakePeer::Reply impressao(const FakePeer::Request &pedido)
    {
        if (auto r = roteirizada(Rota::Impressao))
            return *r;
        QStringList ids;
        try {
            const TJson corpo = TJson::parse(pedido.body.toStdString());
            // A missing "Boletos" or an id that is no string throws as a parse error does, so all
            // three end in the 400 below.
            for (const TJson &id : corpo.at("Boletos"))
                ids << JsonQString(id.get<std::string>());
        } catch (const TJson::exception &) {
            return json({{"_status", "erro"}, {"_mensagem", "Requisição inválida"}}, 400);
        }
        std::lock_guard lock(mutex);
        for (const QString &id : ids) {
            // The first failed title ends the whole batch before a protocol is drawn: with PB1
            // issued and PB2 in "FALHA", the answer holds PB2 and nothing is stored. An unknown id
            // yields an empty situation and passes.
            if (titulos.value(id).situacao == QLatin1String("FALHA")) {
                const TJson falha = {{"idintegracao", JsonTexto(id)}, {"situacao", "FALHA"}};
                // The refusal goes out with HTTP status 200; only "_status" tells it from an
                // accepted batch.
                return json({{"_status", "erro"}, {"_dados", {{"_falha", TJson::array({falha})}}}});
            }
        }
        const QString protocolo = QStringLiteral("P%1").arg(++ultimoProtocolo);
        lotes.insert(protocolo, ids);
        return json({{"_status", "sucesso"}, {"_dados", {{"situacao", "PROCESSANDO"}, {"protocolo", JsonTexto(protocolo)}}}});
    }

    FakePeer::Reply baixa(const FakePeer::Request &pedido)
    {
        const QString prefixo = kImpressao + QLatin1Char('/');
        // Checked before the script, so a stray request gets its 404 without using up a scripted
        // download reply.
        if (pedido.method != "GET" || !pedido.path.startsWith(prefixo))
            return FakePeer::Reply{404, "not found"};
        if (auto r = roteirizada(Rota::Download))
            return *r;
        const QString protocolo = pedido.path.mid(prefixo.size());
        QStringList ids;
        {
            std::lock_guard lock(mutex);
            // Unlike a scripted reply, this one stays in place and answers every download of the
            // protocol, even one that no print request created.
            if (downloads.contains(protocolo))
                return downloads.value(protocolo);
            if (!lotes.contains(protocolo))
                return json({{"_status", "erro"}, {"_mensagem", "Protocolo não encontrado"}}, 404);
            // Copied out so that the PDF is built after the lock is released.
            ids = lotes.value(protocolo);
        }
        return FakePeer::Reply{200, FakeManagerImpressao::pdfDocumento(TextoDoLote(ids)), "application/pdf"};
    }
};

FakePlugBoleto::FakePlugBoleto() : m_api(FakePeer::GetBodies::Read), m_estado(std::make_shared<Estado>())
{
    const std::shared_ptr<Estado> estado = m_estado;
    m_api.route("POST", kLote, [estado](const FakePeer::Request &r) { return estado->registro(r); });
    m_api.route("GET", kBoletos, [estado](const FakePeer::Request &r) { return estado->consulta(r); });
    m_api.route("POST", kImpressao, [estado](const FakePeer::Request &r) { return estado->impressao(r); });
    // The protocol is part of the path, so the download host has one handler for all requests and
    // baixa cuts the protocol out of the path.
    m_download.fallback([estado](const FakePeer::Request &r) { return estado->baixa(r); });
}

FakePlugBoleto::~FakePlugBoleto() = default;

QString FakePlugBoleto::Caminho(Rota rota, const QString &protocolo)
{
    switch (rota) {
    case Rota::Registro:
        return kLote;
    case Rota::Consulta:
        return kBoletos;
    case Rota::Impressao:
        return kImpressao;
    case Rota::Download:
        return kImpressao + QLatin1Char('/') + protocolo;
    }
    return {};
}

void FakePlugBoleto::responde(Rota rota, int status, const QByteArray &corpo, const QByteArray &contentType)
{
    std::lock_guard lock(m_estado->mutex);
    m_estado->roteiro[rota].append(FakePeer::Reply{status, corpo, contentType});
}

QByteArray FakePlugBoleto::RegistroAceito(const QString &idIntegracao)
{
    const TJson sucesso = {{"idintegracao", JsonTexto(idIntegracao)}, {"situacao", "SALVO"}};
    return JsonSerializado({{"_status", "sucesso"},
                            {"_dados", {{"_sucesso", TJson::array({sucesso})}, {"_falha", TJson::array()}}}})
        .toUtf8();
}

QByteArray FakePlugBoleto::RegistroRecusado(const QByteArray &errosJson)
{
    // The errors are parsed and embedded as JSON, so malformed text throws in the calling test
    // instead of producing a broken reply.
    const TJson falha = {{"_status", "erro"}, {"_erro", {{"erros", TJson::parse(errosJson.toStdString())}}}};
    return JsonSerializado({{"_status", "erro"},
                            {"_dados", {{"_sucesso", TJson::array()}, {"_falha", TJson::array({falha})}}}})
        .toUtf8();
}

void FakePlugBoleto::conhece(const QString &idIntegracao, const QString &situacao, const QString &motivo)
{
    std::lock_guard lock(m_estado->mutex);
    // Replaces an earlier entry whole: calling it without a motive clears the one stored before.
    m_estado->titulos.insert(idIntegracao, {situacao, motivo});
}

void FakePlugBoleto::respondeDownload(const QString &protocolo, const FakePeer::Reply &resposta)
{
    std::lock_guard lock(m_estado->mutex);
    m_estado->downloads.insert(protocolo, resposta);
}

QStringList FakePlugBoleto::lote(const QString &protocolo) const
{
    std::lock_guard lock(m_estado->mutex);
    // An unknown protocol gives an empty list.
    return m_estado->lotes.value(protocolo);
}

QString FakePlugBoleto::TextoDoLote(const QStringList &ids)
{
    // baixa prints this same text, so a test can compare it with the PDF's: PB1 and PB2 give
    // "BOLETOS PB1 PB2".
    return QStringLiteral("BOLETOS ") + ids.join(QLatin1Char(' '));
}

QStringList FakePlugBoleto::registrados() const
{
    std::lock_guard lock(m_estado->mutex);
    QStringList lista;
    for (const Estado::Registro &r : std::as_const(m_estado->registrados))
        lista << r.idIntegracao + QLatin1Char('=') + r.nossoNumero;
    return lista;
}

QList<FakePeer::Request> FakePlugBoleto::registros() const
{
    return m_api.requests(kLote);
}

QList<FakePeer::Request> FakePlugBoleto::consultas() const
{
    return m_api.requests(kBoletos);
}

QList<FakePeer::Request> FakePlugBoleto::impressoes() const
{
    return m_api.requests(kImpressao);
}

QList<FakePeer::Request> FakePlugBoleto::downloads() const
{
    return m_download.requests();
}
