// The console's point-of-sale coupon operations: the work lives in
// edoc/core (TCupomNFCe, TTipoEmissaoPDV, TGeradorNFCeTX2, the status
// readers); these methods hand it the console's manager client, memo,
// environment label and message boxes.
#include "edoc/U_eDoc.h"
#include "edoc/SaidaCupomConsole.h"
#include "edoc/core/CFeSAT.h"
#include "edoc/core/NFCeEnvio.h"
#include "edoc/core/NFCeEventos.h"
#include "platform/DialogService.h"
#include "platform/LogProgresso.h"
#include "platform/core/Exceptions.h"
#include "platform/core/ExceptionText.h"

#include <QComboBox>
#include <QLabel>
#include <QTextCursor>
#include <QTextEdit>
#include <map>
#include <memory>

namespace {

// Holds one bundle of coupon engines per open console and routes the form's coupon methods into
// it. A call enters through a TF_eDoc method, passes an accessor such as cupomNFCe(), which asks
// cuponsDe() for the bundle and has it built on first use, and ends in the member that does the
// work. The engines share one TCupomNFCe, so they work on the same session. Field order matters:
// gerador, envio, eventos and cfe are each constructed from fields declared above them. The status
// and mode queries skip the bundle's engines and go to the manager through managerGet.
struct CuponsConsole
{
    CuponsConsole(TF_eDoc *console, TGeradorNFCeTX2::Log log)
        : gerador(console->IdHTTP1, std::move(log), cupom.Q_Parametros_NFCe_DBE),
          envio(console->IdHTTP1, cupom, gerador, console->exceptionStandBy), eventos(console->IdHTTP1, cupom, envio),
          cfe(cupom, gerador, eventos)
    {
        envio.numeracaoAutomatica = [console](const QString &tipo) { return console->numeracaoAutomatica(tipo); };
        // The callback closes a loop the constructors cannot: eventos is built from envio, so
        // envio can only be told about it afterwards. It captures this, so the bundle must never
        // be copied or moved, which is why the map holds it by unique_ptr.
        envio.imprimirAutorizado = [this](double id, const QString &chave, TTipoEnvioNFCe tipo) {
            eventos.ImprimirNFe_NFCeManagerEdoc(id, chave, tipo, QStringLiteral("I"));
        };
    }
    // Stays above the engines that take it: C++ initialises fields in declaration order, whatever
    // the initialiser list says, and destroys them in reverse, so cupom is there first and goes
    // last.
    TCupomNFCe cupom;
    TTipoEmissaoPDV pdv;
    TGeradorNFCeTX2 gerador;
    TEnvioNFCe envio;
    TEventosNFCe eventos;
    TOperacoesCFe cfe;
};

std::map<const TF_eDoc *, std::unique_ptr<CuponsConsole>> &cuponsConsoles()
{
    static std::map<const TF_eDoc *, std::unique_ptr<CuponsConsole>> map;
    return map;
}

// Finds the console's bundle or builds it. The reference stays good while other consoles come and
// go, and ends with its own console.
CuponsConsole &cuponsDe(TF_eDoc *console)
{
    auto &map = cuponsConsoles();
    auto it = map.find(console);
    if (it != map.end())
        return *it->second;
    auto cupons = std::make_unique<CuponsConsole>(console, [console](const QString &texto, const QColor &cor) {
        // Packs the colour with red in the low byte, then green, then blue: green (0, 128, 0)
        // becomes 128 << 8 = 32768, and red (255, 0, 0) becomes 255.
        console->exibirLog(texto, TColor(cor.red() | (cor.green() << 8) | (cor.blue() << 16)));
    });
    // The map is keyed by address, so the entry must go with the console. Otherwise a later
    // console allocated at the same address would be given the old bundle, tied to a client that
    // no longer exists.
    QObject::connect(console, &QObject::destroyed, [console] { cuponsConsoles().erase(console); });
    return *map.emplace(console, std::move(cupons)).first->second;
}

// A new line at the end of the memo, in the colour the operation set:
// green or red in bold, black in regular text.
void adicionarLinha(QTextEdit *memo, const QString &linha)
{
    // The colour is read from the memo at each line, so an operation sets it before it logs. Any
    // value other than Verde or Vermelho falls through to black.
    const TCorFita cor = CorFita(memo);
    EscreveNoLog(memo, linha,
                 FormatoLog(cor == TCorFita::Verde      ? QColor(0, 128, 0)
                            : cor == TCorFita::Vermelho ? QColor(255, 0, 0)
                                                        : QColor(0, 0, 0)),
                 !memo->document()->isEmpty());
}

} // namespace

TCupomNFCe &TF_eDoc::cupomNFCe()
{
    return cuponsDe(this).cupom;
}

TGeradorNFCeTX2 &TF_eDoc::geradorNFCeTX2()
{
    return cuponsDe(this).gerador;
}

TTipoEmissaoPDV &TF_eDoc::tipoEmissaoPDV()
{
    return cuponsDe(this).pdv;
}

TEnvioNFCe &TF_eDoc::envioNFCe()
{
    return cuponsDe(this).envio;
}

TEventosNFCe &TF_eDoc::eventosNFCe()
{
    return cuponsDe(this).eventos;
}

TOperacoesCFe &TF_eDoc::operacoesCFe()
{
    return cuponsDe(this).cfe;
}

// ---------------------------------------------------------------------------
// Session and log
// ---------------------------------------------------------------------------

void TF_eDoc::setarParametrosEDocNFCe(int empresa, TTipoConexao tipoConexao, double Sequencial_PDV,
                                      TOrigemEnvio_Log Origem_Envio_log)
{
    TCupomNFCe &cupom = cupomNFCe();
    try {
        // A false return leaves ServerURL, delimitador and the sending origin exactly as they
        // were.
        if (!cupom.configurarSessao(IdHTTP1, empresa, tipoConexao, Sequencial_PDV))
            return;
    } catch (...) {
        // The client has dropped address, cookie and delimiter: a later
        // request raises the missing setting instead of reaching the
        // previous manager.
        ServerURL.clear();
        delimitador.clear();
        throw;
    }
    // Copied only after the session is set, so the form's fields agree with the client.
    // lerRetornoNFSe later splits manager answers with this delimiter.
    ServerURL = IdHTTP1.ServerURL();
    delimitador = IdHTTP1.delimitador();
    cupom.fOrigemEnvioNota = Origem_Envio_log;
}

void TF_eDoc::RegistrarLogNFCe(const QString &Ocorrencia, QTextEdit *mmFita, double idCupom)
{
    std::optional<QString> memo;
    // The memo is captured before the new line is added, so the stored copy shows what stood there
    // until now and Ocorrencia travels beside it. Without a memo the optional stays empty, which
    // differs from passing the HTML of a blank memo.
    if (mmFita)
        memo = mmFita->toHtml();
    cupomNFCe().gravarLog(Ocorrencia, memo, idCupom);
    // The exact text "Gravar" stores the memo without adding a visible line to it; the comparison
    // is case-sensitive.
    if (mmFita && Ocorrencia != QLatin1String("Gravar"))
        adicionarLinha(mmFita, QStringLiteral("   ") + Ocorrencia);
}

QDateTime TF_eDoc::fDataServidor()
{
    return cupomNFCe().fDataServidor();
}

QDateTime TF_eDoc::ServerDate()
{
    return cupomNFCe().ServerDate();
}

// ---------------------------------------------------------------------------
// Status writers
// ---------------------------------------------------------------------------

void TF_eDoc::setarCupomAutorizado(const TRetornoManager &retorno)
{
    cupomNFCe().setarCupomAutorizado(retorno);
}

void TF_eDoc::setarCupomDenegado(double idCupom)
{
    cupomNFCe().setarCupomDenegado(idCupom);
}

void TF_eDoc::setarCupomDigitacao(double idCupom)
{
    cupomNFCe().setarCupomDigitacao(idCupom);
}

void TF_eDoc::setarCupomProcessamento(double idCupom)
{
    cupomNFCe().setarCupomProcessamento(idCupom);
}

void TF_eDoc::setarCupomNaoTransmitido(double idCupom)
{
    cupomNFCe().setarCupomNaoTransmitido(idCupom);
}

void TF_eDoc::setarCupomCancelado(const QString &dataCancelamento, const QString &motivo, const QString &usuario,
                                  double idCupom, const QString &situacaoLida)
{
    cupomNFCe().setarCupomCancelado(dataCancelamento, motivo, usuario, idCupom, situacaoLida);
}

void TF_eDoc::gravarProtocoloCancelamentoCupom(const QString &protocolo, double idCupom)
{
    cupomNFCe().gravarProtocoloCancelamentoCupom(protocolo, idCupom);
}

void TF_eDoc::atualizarDataEmissaoCupom(double idCupom)
{
    cupomNFCe().atualizarDataEmissaoCupom(idCupom);
}

void TF_eDoc::gravarTX2Cupom(const TNFCe &nfce)
{
    cupomNFCe().gravarTX2Cupom(nfce);
}

void TF_eDoc::GravarXMLRetornoSefaz(const QString &XMLEnvio_RetornadoSEFAZ, const QString &RetornoSEFAZ,
                                    double id_cupom)
{
    cupomNFCe().GravarXMLRetornoSefaz(XMLEnvio_RetornadoSEFAZ, RetornoSEFAZ, id_cupom);
}

// ---------------------------------------------------------------------------
// TX2 text
// ---------------------------------------------------------------------------

void TF_eDoc::gerarTX2NFCe(TNFCe &rec, QTextEdit *)
{
    TGeradorNFCeTX2 &gerador = geradorNFCeTX2();
    // Set before each generation, because the generator lives as long as the console and would
    // otherwise keep the label text of an earlier call.
    gerador.ambiente = lblAmbiente->text();
    gerador.gerarTX2NFCe(rec);
}

// ---------------------------------------------------------------------------
// Manager status and modes
// ---------------------------------------------------------------------------

TStatusNFCe TF_eDoc::ConsultarStatusNFCe(QTextEdit *mmFita)
{
    RegistrarLogNFCe(tr("Consultando Status do Serviço..."), mmFita, 0);
    const QString retorno = managerGet(QStringLiteral("/ManagerAPIWeb/nfce/status"));
    // The answer is read before it is logged, so an exception here leaves only the opening line in
    // the log. The three spaces added below join the three from RegistrarLogNFCe and indent the
    // answer by six.
    const TStatusNFCe status = ValidarStatusNFCe(retorno);
    RegistrarLogNFCe(QStringLiteral("   ") + retorno, mmFita, 0);
    return status;
}

TStatusNFCe TF_eDoc::ConsultarStatusNFe(QTextEdit *mmFita)
{
    RegistrarLogNFCe(tr("Consultando Status do Serviço..."), nullptr, 0);
    const QString retorno = managerGet(QStringLiteral("/ManagerAPIWeb/nfe/status"));
    TStatusNFCe status;
    // An expired-certificate answer skips the validation, which would raise it as an error. The
    // caller then gets a default TStatusNFCe, and the raw answer still reaches the log.
    if (!certificadoVencido(retorno)) {
        validaException(retorno);
        status = ValidarStatusNFeParametros(retorno);
    }
    RegistrarLogNFCe(QStringLiteral("   ") + retorno, mmFita, 0);
    return status;
}

QString TF_eDoc::ConsultarStatusNFeParametros()
{
    const QString retorno = managerGet(QStringLiteral("/ManagerAPIWeb/nfe/status"));
    // Same exception as in ConsultarStatusNFe, but here the caller receives the raw text and must
    // recognise the expired certificate itself.
    if (!certificadoVencido(retorno))
        validaException(retorno);
    return retorno;
}

bool TF_eDoc::verificarManagerAtivoNFCe()
{
    const QString retorno = managerGet(QStringLiteral("/ManagerAPIWeb/nfce/modo"));
    // The answer is upper-cased first, so "Exception" and "exception" count alike. A failure
    // raised by managerGet itself is not turned into false; it goes on to the caller.
    return !retorno.toUpper().contains(QLatin1String("EXCEPTION"));
}

QString TF_eDoc::ConsultaFormaEmissaoNFCE()
{
    return managerGet(QStringLiteral("/ManagerAPIWeb/nfce/modo?GetConfig=1"));
}

QString TF_eDoc::ConsultaFormaEmissaoNFE()
{
    return managerGet(QStringLiteral("/ManagerAPIWeb/nfe/modo?GetConfig=1"));
}

void TF_eDoc::SetarModoManagerNFCe(const QString &modo)
{
    try {
        managerGet(QStringLiteral("/ManagerAPIWeb/nfce/modo?modo=") + ManagerClient::valor(ValorModoManagerNFCe(modo)));
    } catch (const EAbort &) {
        // Handlers are tried in order, so an abort is picked out first and reaches the caller
        // without the error box.
        throw;
    } catch (const std::exception &e) {
        MessageDlg(tr("Problemas ao alterar Modo!\r") + MessageOf(e), TMsgDlgType::mtError, mbOK);
    }
}

void TF_eDoc::AlterarModoNFeParametros(const QString &modo)
{
    // An empty mode means nothing was chosen: no request is sent and no box is shown.
    if (modo.isEmpty())
        return;
    try {
        const QString retorno =
            managerGet(QStringLiteral("/ManagerAPIWeb/nfe/modo?Modo=") + ManagerClient::valor(ValorModoNFe(modo)));
        // A refused change is not reported as done.
        validaException(retorno);
        MessageDlg(MensagemModoNFeAlterado(modo), TMsgDlgType::mtInformation, mbOK);
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        MessageDlg(tr("Problemas ao alterar Modo!\r") + MessageOf(e), TMsgDlgType::mtError, mbOK);
    }
}

void TF_eDoc::AtualizarTipoEmissaoPDVs(const QString &TipoEmissao, TTipoConexao TipoConexao, double Codigo_Empresa,
                                       const QString &Motivo_Contingencia, const QDateTime &Data_Contingencia)
{
    tipoEmissaoPDV().AtualizarTipoEmissaoPDVs(TipoEmissao, TipoConexao, Codigo_Empresa, Motivo_Contingencia,
                                              Data_Contingencia);
}

void TF_eDoc::InserirLogTipoEmissao(double SequencialPDV, double TipoEmissao, double IdUsuario, double CodigoEmpresa,
                                    const QString &Motivo, const QString &Usuario, const QString &ContingenciaForma,
                                    TTipoConexao TipoConexao)
{
    tipoEmissaoPDV().InserirLogTipoEmissao(SequencialPDV, TipoEmissao, IdUsuario, CodigoEmpresa, Motivo, Usuario,
                                           ContingenciaForma, TipoConexao);
}

void TF_eDoc::CarregarMotivosContingenciaNFCe(QComboBox *Combo)
{
    TQuery &q = cupomNFCe().Q_Parametros_NFCe_DBE;
    // An open query is reused as it stands, so reasons changed in the database show up only after
    // something closes it.
    if (!q.Active())
        q.Open();
    // The reasons are appended to whatever the combo holds, so filling the same combo twice
    // without clearing it lists them twice. The index of -1 then leaves none of them selected.
    Combo->addItems(MotivosContingenciaNFCe(q.FieldByName(QStringLiteral("edoc_motivos_contingencia")).AsString()));
    Combo->setCurrentIndex(-1);
}
