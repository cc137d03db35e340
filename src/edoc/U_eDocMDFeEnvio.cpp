// Manifest send, TX2 content, status writers and resolve of the console.
// The work lives in edoc/core (TEnvioMDFe, TGeradorMDFeTX2); these methods
// hand it the console's manager client, progress log, settings, emission
// mode and environment, and keep the checks that talk to the user.
#include "edoc/U_eDoc.h"
#include "edoc/ConsoleCampos.h"
#include "edoc/SelecaoGrade.h"
#include "platform/core/ExceptionText.h"
#include "edoc/core/LogRetorno.h"
#include "edoc/core/MDFeEnvio.h"
#include "platform/DialogService.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TDatabase.h"

#include <QLabel>
#include <map>
#include <memory>

namespace {

// One send road per open console, released with it.
std::map<const TF_eDoc *, std::unique_ptr<TEnvioMDFe>> &envios()
{
    // Keyed by the console's address, so two open consoles do not share mode, settings or
    // generator state.
    static std::map<const TF_eDoc *, std::unique_ptr<TEnvioMDFe>> map;
    return map;
}

TColor corConsole(const QColor &cor)
{
    // TColor keeps red in the lowest byte and blue in the third, the reverse of the usual RGB
    // number. Pure red (255, 0, 0) gives 255 and pure blue (0, 0, 255) gives 255 << 16 = 16711680.
    return TColor(cor.red() | (cor.green() << 8) | (cor.blue() << 16));
}

using ConsoleCampos::aviso;

} // namespace

// Returns the console's existing object or builds it on first use. The callbacks hold the bare
// console pointer, so the object must not be used after the console is gone. Settings that can
// change between operations are not refreshed here but in envioPreparado.
static TEnvioMDFe &envioDe(TF_eDoc *console)
{
    auto &map = envios();
    auto it = map.find(console);
    if (it != map.end())
        return *it->second;
    auto envio = std::make_unique<TEnvioMDFe>(
        console->IdHTTP1, [console](const QString &texto, const QColor &cor) { console->exibirLog(texto, corConsole(cor)); },
        [console](const QVariant &cnpj) { console->configurarManager(cnpj); });
    envio->numeracaoAutomatica = [console](const QString &tipo) { return console->numeracaoAutomatica(tipo); };
    // Without this removal a later console created at the same address would find the old entry
    // and work with callbacks of a destroyed one. The pointer serves only as a key here and is not
    // followed.
    QObject::connect(console, &QObject::destroyed, [console] { envios().erase(console); });
    return *map.emplace(console, std::move(envio)).first->second;
}

void TF_eDoc::criarComponentesMDFeEnvio()
{
    // Built during setup for its side effect only; later calls find the entry in the map.
    envioDe(this);
}

TEnvioMDFe &TF_eDoc::envioMDFe()
{
    return envioDe(this);
}

// The emission mode of the combo and what the block reads of the console:
// the company's hash switch and the environment label.
static TEnvioMDFe &envioPreparado(TF_eDoc *console)
{
    // Mode, hash switch and environment are copied on each call because the user can change them
    // while the console stays open. Operations that depend on them must come through here, while
    // plain status writers can use envioDe.
    TEnvioMDFe &envio = envioDe(console);
    envio.formaEmissao = console->formaEmissaoMDFe();
    if (!console->Q_Parametros.Active() && console->queryPrincipal())
        console->configurarManager();
    // With no parameters row or no such column the pointer stays null and the hash is switched
    // off. Only the value 1 switches it on.
    const TField *hash = console->Q_Parametros.Active() && !console->Q_Parametros.IsEmpty()
                             ? console->Q_Parametros.FindField(QStringLiteral("envia_hash_resp_tecnico"))
                             : nullptr;
    envio.parametrosTX2.enviaHashRespTecnico = hash && hash->AsInteger() == 1;
    envio.parametrosTX2.ambiente = console->lblAmbiente->text();
    return envio;
}

void TF_eDoc::enviarMDFeFacade(TQuery &selecao)
{
    // No manifest of a load list goes out while one of its notes is unsettled.
    const QStringList pendentes = manifestosComNotaPendente();
    // This check comes before the selection's own checks and ends by Abort, so nothing is logged
    // or sent and the caller's flow stops too. A failed validarSelecaoMDFe just returns, its
    // warnings having been shown.
    if (!pendentes.isEmpty()) {
        aviso(tr("Atenção! Não foi possível transmitir MDFe: Documento %1").arg(pendentes.join(QStringLiteral(", ")))
              + QLatin1Char('\r')
              + tr("Possui nota(s) em que a situação não está Autorizada, Cancelada ou Contingência."));
        Abort();
    }
    if (!validarSelecaoMDFe(QStringLiteral("E")))
        return;
    try {
        // The service status is asked for before the log is cleared, so the log of the batch
        // begins with the batch itself.
        if (!selecao.IsEmpty())
            consultarStatusServicoMDFe();
        limparLog();
        enviarLoteMDFe(selecao);
        exibirLog(QString(), clBlack);
        remarcarSelecaoMDFe(selecao);
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        // The text is taken first and logged last. The list is refreshed in between and may write
        // to the log, and the reason for the failure should be the final line.
        const QString texto = MessageOf(e);
        remarcarSelecaoMDFe(selecao);
        exibirLog(texto, clRed);
    }
}

// "E" expects manifests in "D"; any other operation is treated as a resolve and expects "P". The
// checks do not stop at the first failure: a selection with a wrong status, sent in contingency
// without a reason, gives both warnings before false is returned.
bool TF_eDoc::validarSelecaoMDFe(const QString &operacao)
{
    bool valido = true;
    if (!Q_MDFeSelecionado.Active() || Q_MDFeSelecionado.IsEmpty()) {
        aviso(tr("Atenção! Selecione um MDFe para prosseguir! "));
        valido = false;
    }
    const bool envio = operacao == QLatin1String("E");
    const QStringList fora = manifestosForaDaSituacao(envio ? QStringLiteral("D") : QStringLiteral("P"));
    if (!fora.isEmpty()) {
        aviso(TextoComDocumentos(envio ? tr("Atenção! Somente é permitido enviar MDFe em Digitação!") + QLatin1Char('\r')
                                             + tr("Utilize o botão resolver caso tenha MDFe em Processamento.")
                                       : tr("Atenção! Somente é permitido resolver MDFe em Processamento!")
                                             + QLatin1Char('\r')
                                             + tr("Utilize o botão enviar caso tenha MDFe em Digitação."),
                                 tr("MDFe(s)"), fora));
        valido = false;
    }
    // Mode code 2 is the contingency that needs a reason; one made only of spaces counts as
    // missing. A resolve skips this check.
    if (envio && formaEmissaoMDFe().codigo == 2 && justificativaContingencia().trimmed().isEmpty()) {
        aviso(tr("Atenção! Informe o motivo da Contingência para prosseguir! "));
        valido = false;
    }
    return valido;
}

TRetornoManager TF_eDoc::enviarLoteMDFe(TQuery &selecao)
{
    // Goes through envioPreparado so that the batch is built with the mode and environment on
    // screen at this moment.
    return envioPreparado(this).enviarLoteMDFe(selecao);
}

TRetornoManager TF_eDoc::consultarMDFe(const QString &chaveAcesso, double idMdfe)
{
    // Ids travel through the console as double and are cut to an integer here. Whole numbers up to
    // 2^53 survive this exactly.
    return envioDe(this).consultarMDFe(chaveAcesso, qlonglong(idMdfe));
}

void TF_eDoc::aplicarRetornoMDFe(const TRetornoManager &retorno, bool descartar)
{
    envioDe(this).aplicarRetornoMDFe(retorno, descartar);
}

void TF_eDoc::gravarXMLMDFe(const TRetornoManager &retorno)
{
    envioDe(this).gravarXMLMDFe(retorno);
}

void TF_eDoc::setarFormaEmissaoMDFe(TMDFe &mdfe)
{
    // Needs the prepared object, since the mode written into the manifest is the one just read
    // from the combo.
    envioPreparado(this).setarFormaEmissaoMDFe(mdfe);
}

void TF_eDoc::setarSituacaoMDFeProcessamento(double id_mdfe, const QString &situacaoLida)
{
    envioDe(this).setarSituacaoMDFeProcessamento(qlonglong(id_mdfe), situacaoLida);
}

void TF_eDoc::gravarArquivoTX2MDFe(TMDFe &mdfe)
{
    envioDe(this).gerador().gravarArquivoTX2MDFe(mdfe.id_mdfe, mdfe.MDFe.Text());
}

void TF_eDoc::setarSituacaoMDFeAutorizada(const TRetornoManager &retorno)
{
    envioDe(this).setarSituacaoMDFeAutorizada(retorno);
}

void TF_eDoc::setarSituacaoMDFeEncerrada(const TRetornoManager &retorno)
{
    envioDe(this).setarSituacaoMDFeEncerrada(retorno);
}

void TF_eDoc::setarSituacaoMDFeCancelado(double id_mdfe, const QString &chave_acesso)
{
    envioDe(this).setarSituacaoMDFeCancelado(qlonglong(id_mdfe), chave_acesso);
}

void TF_eDoc::setarSituacaoMDFeDenegado(double id_mdfe)
{
    envioDe(this).setarSituacaoMDFeDenegado(qlonglong(id_mdfe));
}

void TF_eDoc::setarSituacaoMDFeDigitacao(double id_mdfe)
{
    envioDe(this).setarSituacaoMDFeDigitacao(qlonglong(id_mdfe));
}

QString TF_eDoc::consultarXMLCancelamentoMDFe(const QString &chaveAcesso)
{
    return envioDe(this).consultarXMLCancelamentoMDFe(chaveAcesso);
}

void TF_eDoc::descartarMDFe(const QString &chaveAcesso)
{
    envioDe(this).descartarMDFe(chaveAcesso);
}

void TF_eDoc::exibirRetornoMDFe(const TRetornoManager &retorno)
{
    envioDe(this).exibirRetornoMDFe(retorno);
}

void TF_eDoc::remarcarSelecaoMDFe(TQuery &)
{
    // The manifest tab's own list (on the trip and load-list tabs too) is
    // read again with the clerk's ticks: a row shows the status the
    // database holds, and no manifest the clerk did not tick comes back
    // ticked for the next operation.
    try {
        // An open transaction is undone first, so that unfinished changes of a failed operation do
        // not appear in the list as if they were stored. Callers must have committed what they
        // want to keep.
        TDatabase &db = Q_MDFe.Database();
        if (db.InTransaction())
            db.Rollback();
        SelecaoGrade::Remarcar(Q_MDFe, QStringLiteral("ID_MDFE"));
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        // A failure to refresh is only logged. Several callers run this inside their own catch
        // block, and an exception from here would hide the error they are about to report.
        exibirLog(MessageOf(e), clBlack);
    }
}

void TF_eDoc::Registra_Log_Retorno(const QString &form, const QString &action, const QString &obs)
{
    ::Registra_Log_Retorno(form, action, obs);
}

void TF_eDoc::gerarMDFe(TMDFe &mdfe, const QString &numeroLote)
{
    // The lot number comes as text, and toLongLong gives 0 when it is not a number. The settings
    // are passed from the same prepared object, so block and environment agree.
    TEnvioMDFe &envio = envioPreparado(this);
    envio.gerador().gerarMDFe(mdfe, numeroLote.toLongLong(), envio.parametrosTX2);
}

QDateTime TF_eDoc::dataVigenciaNotaTecnicaMDFe(TMDFe &mdfe, const QString &codigoTecnico, const QString &versao)
{
    // The environment label is passed directly, which is why the unprepared object is enough.
    return envioDe(this).gerador().dataVigenciaNotaTecnicaMDFe(mdfe.id_mdfe, codigoTecnico, versao, lblAmbiente->text());
}

// These block writers all work on the console's one generator, so what it remembers from one block
// is still there for the next. The document writers below depend on that for the current unloading
// municipality.
void TF_eDoc::gerarMunicipiosCarregamentoMDFe(TMDFe &mdfe) { envioDe(this).gerador().gerarMunicipiosCarregamentoMDFe(mdfe); }
void TF_eDoc::gerarPercursoMDFe(TMDFe &mdfe) { envioDe(this).gerador().gerarPercursoMDFe(mdfe); }
void TF_eDoc::gerarMunicipiosDescargaMDFe(TMDFe &mdfe) { envioDe(this).gerador().gerarMunicipiosDescargaMDFe(mdfe); }

// The documents of the unloading municipality being written.
void TF_eDoc::gerarDocumentosCTeMDFe(TMDFe &mdfe)
{
    // The municipality is read from the generator at the time of the call, so these document
    // writers belong inside the writing of a municipality's block, not before it.
    TGeradorMDFeTX2 &g = envioDe(this).gerador();
    g.gerarDocumentosCTeMDFe(mdfe, g.municipioDescargaAtual());
}

void TF_eDoc::gerarDocumentosCTMDFe(TMDFe &mdfe)
{
    TGeradorMDFeTX2 &g = envioDe(this).gerador();
    g.gerarDocumentosCTMDFe(mdfe, g.municipioDescargaAtual());
}

void TF_eDoc::gerarDocumentosNFeMDFe(TMDFe &mdfe)
{
    TGeradorMDFeTX2 &g = envioDe(this).gerador();
    g.gerarDocumentosNFeMDFe(mdfe, g.municipioDescargaAtual());
}

void TF_eDoc::gerarDocumentosNFMDFe(TMDFe &mdfe)
{
    TGeradorMDFeTX2 &g = envioDe(this).gerador();
    g.gerarDocumentosNFMDFe(mdfe, g.municipioDescargaAtual());
}

void TF_eDoc::gerarLacresMDFe(TMDFe &mdfe) { envioDe(this).gerador().gerarLacresMDFe(mdfe); }
void TF_eDoc::gerarModalRodoviarioMDFe(TMDFe &mdfe) { envioDe(this).gerador().gerarModalRodoviarioMDFe(mdfe); }
void TF_eDoc::gerarCIOTMDFe(TMDFe &mdfe) { envioDe(this).gerador().gerarCIOTMDFe(mdfe); }
void TF_eDoc::gerarCondutoresMDFe(TMDFe &mdfe) { envioDe(this).gerador().gerarCondutoresMDFe(mdfe); }
void TF_eDoc::gerarReboquesMDFe(TMDFe &mdfe) { envioDe(this).gerador().gerarReboquesMDFe(mdfe); }
void TF_eDoc::gerarValesPedagioMDFe(TMDFe &mdfe) { envioDe(this).gerador().gerarValesPedagioMDFe(mdfe); }
void TF_eDoc::gerarContratantesMDFe(TMDFe &mdfe) { envioDe(this).gerador().gerarContratantesMDFe(mdfe); }
void TF_eDoc::gerarSegurosMDFe(TMDFe &mdfe) { envioDe(this).gerador().gerarSegurosMDFe(mdfe); }
void TF_eDoc::gerarPagamentoFreteMDFe(TMDFe &mdfe) { envioDe(this).gerador().gerarPagamentoFreteMDFe(mdfe); }
void TF_eDoc::gerarComponentesPagamentoMDFe(TMDFe &mdfe) { envioDe(this).gerador().gerarComponentesPagamentoMDFe(mdfe); }
void TF_eDoc::gerarPrazosPagamentoMDFe(TMDFe &mdfe) { envioDe(this).gerador().gerarPrazosPagamentoMDFe(mdfe); }

void TF_eDoc::resolverMDFeFacade(TQuery &selecao)
{
    limparLog();
    // Mode code 1 is the normal one; in any other nothing is consulted and the selection is not
    // even checked. The log has been cleared by then, unlike in the send, which keeps it until its
    // checks pass.
    if (formaEmissaoMDFe().codigo != 1) {
        aviso(tr("Atenção! Somente é possível utilizar o Resolve no modo Normal!"));
        return;
    }
    if (!validarSelecaoMDFe(QStringLiteral("R")))
        return;
    try {
        if (!selecao.IsEmpty())
            consultarStatusServicoMDFe();
        // Manifests are settled one after another, each followed by a blank log line. An exception
        // ends the loop: if the second of three fails, the first stays settled and the third is
        // not tried.
        for (selecao.First(); !selecao.Eof(); selecao.Next()) {
            resolverMDFe(selecao.FieldByName(QStringLiteral("ID_MDFE")).AsFloat(),
                         selecao.FieldByName(QStringLiteral("CHAVE_ACESSO")).AsString());
            exibirLog(QString(), clBlack);
        }
        remarcarSelecaoMDFe(selecao);
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        const QString texto = MessageOf(e);
        remarcarSelecaoMDFe(selecao);
        exibirLog(texto, clRed);
    }
}

TRetornoManager TF_eDoc::resolverMDFe(double idMdfe, const QString &chaveAcesso)
{
    // The number for the log is the selected manifest's.
    QString numero;
    // Compared as integers against the row the selection stands on. If the call is for another
    // manifest the number stays empty, which affects the log and not the manifest that is
    // resolved.
    if (Q_MDFeSelecionado.Active() && !Q_MDFeSelecionado.IsEmpty() &&
        Q_MDFeSelecionado.FieldByName(QStringLiteral("ID_MDFE")).AsLargeInt() == qlonglong(idMdfe))
        numero = QString::number(Q_MDFeSelecionado.FieldByName(QStringLiteral("NUMERO_MDFE")).AsLargeInt());
    return envioPreparado(this).resolverMDFe(qlonglong(idMdfe), chaveAcesso, numero);
}
