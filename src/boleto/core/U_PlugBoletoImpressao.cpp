/*
 * Obtains slips from the service as PDF batches and either stores them one per title or saves them
 * as one file. Both public runs follow the same path: query the records by integration id, request
 * a batch with pedeLote, take its protocol, wait a fixed time, then download with baixaLote. They
 * differ in the check passed to these helpers as exige, which decides how an HTTP error ends the
 * run. checaListas must come first, because pedeLote dereferences CamposImpressao. The title
 * query's current row supplies the request's fields, so the cursor position matters.
 */
#include "boleto/core/U_PlugBoletoImpressao.h"

#include "boleto/core/U_BoletoArmazenado.h"
#include "boleto/core/UDeDadosParaJSON.h"
#include "framework/core/U_FMXUtils.h"
#include "framework/core/U_RotinasArquivo.h"
#include "platform/core/Espera.h"
#include "platform/core/Exceptions.h"
#include "platform/core/PrivateTempFolder.h"
#include "platform/core/TDatabase.h"
#include "platform/core/TQuery.h"

#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>

#include <functional>

namespace {

// The name is fixed, so a new batch replaces the earlier one in the same folder.
const QString kArquivoLote = QStringLiteral("BrovalinPlugBoleto.pdf");
// Waits in milliseconds between asking for a batch and downloading it. Each is made once, with no
// polling: a batch that is not ready by then ends in loteIndisponivel.
const int kEsperaLoteTitulo = 5000;
const int kEsperaLote = 6000;

// The unit's texts, in the context the translation files keep them under.
struct Textos
{
    Q_DECLARE_TR_FUNCTIONS(PlugBoleto)
};

QString idIntegracao(const TDataSet &titulos)
{
    // A query without this column gives an empty id, and the callers then skip the title.
    const TField *campo = titulos.FindField(QStringLiteral("ID_INTEGRACAO_PLUGBOLETO"));
    return campo ? campo->AsString() : QString();
}

// An id made only of spaces counts as none; the id itself is not trimmed for later use.
bool temId(const QString &id)
{
    return !id.trimmed().isEmpty();
}

// A failure of GerarBoletosPlugBoleto's requests ends the run with its text.
void exigeResposta(const HttpResponse &resposta)
{
    // The transport error is tested before the status, so its own text is what reaches the user.
    // For HTTP errors the body is cut to 200 characters to keep the message short.
    if (!resposta.error.isEmpty())
        throw Exception(resposta.error);
    if (resposta.status < 200 || resposta.status >= 300)
        throw Exception(QStringLiteral("HTTP/1.1 %1 %2").arg(resposta.status).arg(resposta.text().left(200)));
}

// ImprimirBoletosPlugBoleto's statuses: the four the service uses for a
// refused request are shown, every error status stops silently.
void exigeRespostaLote(const HttpResponse &resposta, const TSaidaPlugBoleto &saida)
{
    if (!resposta.error.isEmpty())
        throw Exception(resposta.error);
    if (resposta.status >= 200 && resposta.status < 300)
        return;
    if (resposta.status == 400 || resposta.status == 401 || resposta.status == 403 || resposta.status == 404)
        saida.Aviso(Textos::tr("Ocorreu algum Erro ao Solicitar o Processo de Geração de Boletos. "));
    // Reached for every status outside 2xx, with or without the warning above. Abort raises
    // EAbort, so callers continue only after a successful reply.
    Abort();
}

[[noreturn]] void loteIndisponivel(const QString &protocolo)
{
    throw Exception(Textos::tr("Lote de boletos indisponível para o protocolo ") + protocolo);
}

// The service's records of the ids ("_dados").
TJson consultaBoletos(TClienteHTTPPlugBoleto &cliente, const QString &nome, const QStringList &ids,
                      const std::function<void(const HttpResponse &)> &exige)
{
    const HttpResponse resposta = cliente.Get(cliente.Endereco(CaminhoPlugBoleto::Boletos, ConsultaIdIntegracao(nome, ids)));
    exige(resposta);
    // The member is copied into the returned value before the parsed reply, a temporary, is
    // destroyed. A reply without "_dados" gives null JSON, which callers must test with is_array.
    return MembroJson(LeRetornoPlugBoleto(resposta), "_dados");
}

// Asks for the print batch of the ids.
HttpResponse pedeLote(TClienteHTTPPlugBoleto &cliente, const TDataSet &titulos, const QStringList &ids,
                      const std::function<void(const HttpResponse &)> &exige)
{
    TJson pedido = TJson::object();
    // The other request members come from the current row of titulos, even when ids covers several
    // titles.
    AdicionaMembrosJSON(pedido, *CamposImpressao, titulos, TConstrutorJSON::Impressao);
    TJson boletos = TJson::array();
    for (const QString &id : ids)
        boletos.push_back(JsonTexto(id));
    // With the ids A and B this adds "Boletos":["A","B"] to the request.
    pedido["Boletos"] = std::move(boletos);
    const HttpResponse resposta =
        cliente.Post(cliente.Endereco(CaminhoPlugBoleto::ImpressaoLote), JsonSerializado(pedido).toUtf8());
    exige(resposta);
    return resposta;
}

QString protocoloDoLote(const HttpResponse &resposta)
{
    // A reply without a protocol gives an empty text, for which EnderecoLote returns an empty
    // address and baixaLote raises its error. The nested references are valid because the parsed
    // reply lives until the end of this expression.
    return TextoJson(MembroJson(MembroJson(LeRetornoPlugBoleto(resposta), "_dados"), "protocolo"));
}

// The batch's PDF; anything else is no batch.
QByteArray baixaLote(TClienteHTTPPlugBoleto &cliente, const QString &protocolo,
                     const std::function<void(const HttpResponse &)> &exige)
{
    const QUrl endereco = cliente.EnderecoLote(protocolo);
    if (endereco.isEmpty())
        loteIndisponivel(protocolo);
    const HttpResponse resposta = cliente.Get(endereco);
    // Tested here as well because GerarBoletosPlugBoleto passes a check that does nothing.
    if (!resposta.error.isEmpty())
        throw Exception(resposta.error);
    exige(resposta);
    // The status alone is not enough: a 200 whose body is JSON, for example, lacks the "%PDF-"
    // start and is rejected too.
    if (!resposta.ok() || !resposta.body.startsWith("%PDF-"))
        loteIndisponivel(protocolo);
    return resposta.body;
}

void checaListas()
{
    if (!CamposImpressao)
        throw Exception(Textos::tr("A lista de campos dos boletos não está carregada."));
}

// On "TITULOS_RECEBER" existing slips are not looked up, so a repeated run adds another row for
// the title. Any screen other than these two gives false, and the downloaded PDF is dropped.
bool armazena(const QString &tela, double sequencialTitulo)
{
    if (tela == QLatin1String("E-DOC"))
        return BoletoNaoArmazenado(sequencialTitulo);
    return tela == QLatin1String("TITULOS_RECEBER");
}

} // namespace

bool BoletoNaoArmazenado(double sequencialTitulo)
{
    return !ExisteBoletoGerado(sequencialTitulo);
}

QString NomeArquivoPlugBoleto(const QDate &data, const QString &idIntegracao)
{
    // In Qt's format "MM" is the month, and both parts are padded to two digits: day 5 of month 3
    // starts the name with "pb_05-03-".
    return QStringLiteral("pb_%1_%2.pdf").arg(data.toString(QStringLiteral("dd-MM-yyyy")), idIntegracao);
}

bool GravarBoletoPlugBoleto(const TDadosBoleto &boleto, const QString &sistema, const QString &justificativa,
                            const TSaidaPlugBoleto &saida)
{
    QString origem, justificativaGravada;
    if (sistema == QLatin1String("FINANCEIRO")) {
        origem = QStringLiteral("M");
        justificativaGravada = justificativa;
    } else if (sistema == QLatin1String("GESTAO_VENDAS")) {
        origem = QStringLiteral("A");
        justificativaGravada = justificativa;
    }
    TQuery insercao;
    // The key, the user and the creation time are produced by the database, so the client's clock
    // does not affect DATA_CRIACAO.
    insercao.SQL.SetText(QStringLiteral(
        "INSERT /*PRG# 0000*/ INTO KALDO_FIN.TITULO_RECEBER_BOLETO"
        " (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, NOME_ARQUIVO, BOLETO_IMPRESSO, USUARIO_CRIACAO,"
        "  DATA_CRIACAO, ORIGEM, VALOR_BOLETO, JUSTIFICATIVA)"
        " VALUES (nextval('KALDO_FIN.SQ_TITULO_RECEBER_BOLETO'), :SEQUENCIAL_TITULO_RECEBER, :NOME_ARQUIVO,"
        "  :BOLETO_IMPRESSO, upper(session_user), KALDO.SYSDATE(), :ORIGEM, :VALOR_BOLETO, :JUSTIFICATIVA)"));
    insercao.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).SetAsFloat(boleto.sequencialTitulo);
    insercao.ParamByName(QStringLiteral("NOME_ARQUIVO")).SetAsString(boleto.nomeArquivo);
    insercao.ParamByName(QStringLiteral("BOLETO_IMPRESSO")).SetAsBlob(boleto.arquivoBoleto);
    insercao.ParamByName(QStringLiteral("ORIGEM")).SetAsString(origem);
    insercao.ParamByName(QStringLiteral("VALOR_BOLETO")).SetAsFloat(boleto.valorBoleto);
    insercao.ParamByName(QStringLiteral("JUSTIFICATIVA")).SetAsString(justificativaGravada);
    try {
        // Inside the caller's transaction the failure is undone alone.
        TSavepoint savepoint(insercao.Database());
        insercao.ExecSQL();
        // Without the release, leaving the block by an exception ends the savepoint unreleased,
        // before the handler below shows its message. Only EDatabaseError is handled; other
        // exceptions pass to the caller.
        savepoint.Release();
        return true;
    } catch (const EDatabaseError &e) {
        saida.Mensagem(e.Message());
        return false;
    }
}

void GerarBoletosPlugBoleto(TDataSet &titulos, const QString &sistema, const QString &justificativa,
                            const QString &tela, const TSaidaPlugBoleto &saida)
{
    checaListas();
    auto cliente = CriaClienteHTTPPlugBoleto();
    // The walk moves the caller's cursor, and pedeLote and the FieldByName calls below read the
    // row it stands on.
    for (titulos.First(); !titulos.Eof(); titulos.Next()) {
        const QString id = idIntegracao(titulos);
        if (!temId(id))
            continue;
        const TJson dados = consultaBoletos(*cliente, QStringLiteral("IdIntegracao"), {id}, exigeResposta);
        // A title for which the service returns no record is passed over without a message.
        if (!dados.is_array() || dados.empty())
            continue;
        // Read and traced; a failed title is told by the print request.
        TracePlugBoleto(QStringLiteral("situacao %1: %2").arg(id, TextoJson(MembroJson(dados.front(), "situacao"))));

        const HttpResponse pedido = pedeLote(*cliente, titulos, {id}, exigeResposta);
        // Searches the whole reply text, case-sensitively, before any JSON is read, so the word
        // counts wherever it appears.
        if (pedido.text().contains(QLatin1String("FALHA"))) {
            // The record is queried again because the one read above dates from before the print
            // request.
            const TJson falha = consultaBoletos(*cliente, QStringLiteral("idIntegracao"), {id}, exigeResposta);
            const QString motivo = TextoJson(MembroJson(PrimeiroJson(falha), "motivo"));
            saida.Aviso(Textos::tr("Atenção! Boleto em situação de Falha, por favor, verifique os dados do título."));
            if (!motivo.isEmpty())
                saida.Erro(motivo);
            Abort();
        }
        const QString protocolo = protocoloDoLote(pedido);
        Espera(kEsperaLoteTitulo);
        // The check is empty, so an HTTP error status is reported by baixaLote as an unavailable
        // batch, naming the protocol.
        const QByteArray pdf = baixaLote(*cliente, protocolo, [](const HttpResponse &) {});

        const double sequencial = titulos.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsFloat();
        if (!armazena(tela, sequencial))
            continue;
        TDadosBoleto boleto;
        boleto.sequencialTitulo = sequencial;
        boleto.valorBoleto = titulos.FieldByName(QStringLiteral("VALOR")).AsFloat();
        boleto.nomeArquivo = NomeArquivoPlugBoleto(AgoraPlugBoleto().date(), id);
        boleto.arquivoBoleto = pdf;
        // The result is not tested: after a failed insert the database's text has been shown and
        // the walk goes on with the next title.
        GravarBoletoPlugBoleto(boleto, sistema, justificativa, saida);
    }
}

QString ArquivoLotePlugBoleto(const QString &pasta)
{
    return pasta.isEmpty() ? PrivateTempFolder::FilePath(kArquivoLote) : QDir(pasta).filePath(kArquivoLote);
}

void ImprimirBoletosPlugBoleto(TDataSet &titulos, const QString &acao, const QString &pasta,
                               const TSaidaPlugBoleto &saida)
{
    checaListas();
    auto cliente = CriaClienteHTTPPlugBoleto();
    const QString alvo = ArquivoLotePlugBoleto(pasta);
    // Holds saida by reference, so it must not outlive this call.
    const auto exige = [&saida](const HttpResponse &resposta) { exigeRespostaLote(resposta, saida); };
    // Ends in Abort, so the code after each use below runs only with a list that is not empty.
    const auto semBoletos = [&saida] {
        if (saida.Log)
            saida.Log(Textos::tr("Não foi possível solicitar os Boletos"), CorLogVermelho());
        Abort();
    };

    // Opening the query again reads the rows afresh, including integration ids stored since it was
    // last opened.
    titulos.Close();
    titulos.Open();
    QStringList ids;
    for (titulos.First(); !titulos.Eof(); titulos.Next()) {
        const QString id = TFMXUtils::ReplaceCommaText(idIntegracao(titulos));
        if (temId(id))
            ids << id;
    }
    if (ids.isEmpty())
        semBoletos();

    // The batch is asked for with the ids the service returned, not those of the query: for A, B
    // and C with records for A and C only, it holds A and C.
    QStringList conhecidos;
    const TJson dados = consultaBoletos(*cliente, QStringLiteral("IdIntegracao"), ids, exige);
    if (dados.is_array()) {
        for (const TJson &registro : dados) {
            // "situacao" is read with the record; the service leaves out of
            // the batch what it cannot print.
            const QString id = TextoJson(MembroJson(registro, "idintegracao"));
            TracePlugBoleto(QStringLiteral("situacao %1: %2").arg(id, TextoJson(MembroJson(registro, "situacao"))));
            if (temId(id))
                conhecidos << id;
        }
    }
    if (conhecidos.isEmpty())
        semBoletos();

    // TipoImpressao of the current row: the last one after the walk.
    const QString protocolo = protocoloDoLote(pedeLote(*cliente, titulos, conhecidos, exige));
    Espera(kEsperaLote);
    const QByteArray pdf = baixaLote(*cliente, protocolo, exige);

    // QSaveFile writes to a temporary file and commit puts it in place, so a failure leaves an
    // earlier batch intact. The size comparison catches a short write, and the commit must precede
    // printing or opening, which use the final path.
    QSaveFile arquivo(alvo);
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(pdf) != pdf.size() || !arquivo.commit())
        throw Exception(Textos::tr("Não foi possível gravar o arquivo ") + alvo);
    // Any other action leaves the saved file for the caller, who can get its path from
    // ArquivoLotePlugBoleto.
    if (acao == QLatin1String("Print"))
        ImprimeArquivo(alvo);
    else if (acao == QLatin1String("Open"))
        AbreArquivo(alvo);
}
