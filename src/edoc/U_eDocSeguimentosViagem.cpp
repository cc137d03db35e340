// Trip-monitoring and traceability follow-ups of the console: after an NF-e
// send the load lists of the sent notes go to the SOAP trip service, to the
// traceability export and to the trip-monitoring window; after a
// cancellation their trips are cancelled at the SOAP service. Each load
// list reports its own outcome in the progress log and lets the next go.
#include "edoc/U_eDoc.h"
#include "edoc/core/SeguimentosViagem.h"
#include "integrations/ExibeLogColorido.h"
#include "integrations/core/IntegracaoSafeTrace.h"
#include "integrations/core/MonitoramentoViagemSoap.h"
#include "integrations/core/MonitoramentoViagensConsole.h"
#include "platform/DialogService.h"
#include "platform/EventGuard.h"
#include "platform/core/ExceptionText.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TField.h"

#include <QToolButton>

namespace {

// Copies the current row into the record that EnviaXMLViagem, CancelaIntegracaoViagem and
// IntegraMonitoramentoViagem decide on. The caller names the usage column because the queries
// differ in it: UTILIZA_SISTEMA_MONITORAMENTO in one, UTILIZA_MONITORAMENTO_VIAGEM in the other.
// The query must stand on a row, since no end check is made here.
TRomaneioMonitoramento linhaMonitoramento(TQuery &q, const QString &campoUtiliza)
{
    TRomaneioMonitoramento r;
    r.utilizaMonitoramento = q.FieldByName(campoUtiliza).AsInteger();
    r.notasPendentes = q.FieldByName(QStringLiteral("POSSUI_NOTA_PENDENTES")).AsInteger();
    r.notasAprovadas = q.FieldByName(QStringLiteral("POSSUI_NOTA_APROVADAS")).AsInteger();
    r.status = q.FieldByName(QStringLiteral("STATUS_MONITORAMENTO")).AsString().trimmed();
    return r;
}

} // namespace

// Must run before the follow-ups below, which open these queries without setting their text.
void TF_eDoc::criarComponentesSeguimentosViagem()
{
    Q_RomaneioEnvioXMLMonitoramento.SQL.SetText(SqlRomaneioEnvioXMLMonitoramento());
    Q_RomaneioEnvioMonitoramentoViagem.SQL.SetText(SqlRomaneioEnvioMonitoramentoViagem());
    Q_RomaneioXMLSafeTrace.SQL.SetText(SqlRomaneioXMLSafeTrace());
    connect(BtnMonitoramento, &QAbstractButton::clicked, this, Guard([this] { BtnMonitoramentoClick(); }));
}

// Reads the current row of the main query, whichever document that is. The loops below call it
// inside their try blocks, so the exception for a missing query ends the attempt for one load list
// and not the loop.
double TF_eDoc::empresaPrincipal()
{
    TQuery *principal = queryPrincipal();
    if (!principal)
        throw Exception(tr("Nenhum documento carregado no Gerenciador e-Doc."));
    return principal->FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsFloat();
}

// Reopens the query to get the load lists as they are now and sends them one at a time. Which ones
// come back depends on the selection prepared beforehand, as BtnMonitoramentoClick does with
// selecionarNFe.
void TF_eDoc::enviarXMLViagemMonitoramento()
{
    TQuery &q = Q_RomaneioEnvioXMLMonitoramento;
    q.Close();
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        // Load lists that the rule turns down are passed over without a log line.
        if (!EnviaXMLViagem(linhaMonitoramento(q, QStringLiteral("UTILIZA_SISTEMA_MONITORAMENTO"))))
            continue;
        const QString romaneio = q.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).AsString();
        try {
            ExibeLogColorido(RichProgresso, QStringLiteral(" "), clBlack);
            ExibeLogColorido(RichProgresso, tr("Iniciando o envio do XML da Viagem... Romaneio: ") + romaneio, clBlack);
            QString xmlEnvio, xmlRetorno, mensagem;
            // Starts out as a failure: only a value above 0 counts as sent, so 0 or an untouched
            // -1 takes the error branch with whatever text mensagem holds.
            int codigo = -1;
            EnviarViagemMonitoramento(xmlEnvio, xmlRetorno, codigo, empresaPrincipal(),
                                      q.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).AsFloat(), true, mensagem);
            if (codigo > 0) {
                ExibeLogColorido(RichProgresso, tr("Envio do XML Concluído!"), clGreen);
                ExibeLogColorido(RichProgresso, mensagem, clGreen);
            } else {
                ExibeLogColorido(RichProgresso, tr("Erro: ") + mensagem, clRed);
            }
        } catch (const EAbort &) {
            // Caught ahead of the general handler so that an abort leaves the method and drops the
            // remaining load lists, while another error costs just the current one.
            throw;
        } catch (const std::exception &e) {
            ExibeLogColorido(RichProgresso,
                             tr("Falha ao enviar o XML da Viagem Monitoramento do Romaneio: ") + romaneio + tr(". Erro: ")
                                 + MessageOf(e),
                             clRed);
        }
    }
}

// Shares its query with the send but picks the rows by another rule. Reopening matters here too,
// because the protocol and the status must be the ones now stored, not those read before a send.
void TF_eDoc::cancelarIntegracaoViagem()
{
    TQuery &q = Q_RomaneioEnvioXMLMonitoramento;
    q.Close();
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        if (!CancelaIntegracaoViagem(linhaMonitoramento(q, QStringLiteral("UTILIZA_SISTEMA_MONITORAMENTO"))))
            continue;
        const QString romaneio = q.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).AsString();
        try {
            ExibeLogColorido(RichProgresso, QString(), clBlack);
            ExibeLogColorido(RichProgresso, tr("Iniciando o cancelamento da Integração da Viagem..."), clBlack);
            QString xmlRetorno, mensagem;
            int codigo = -1;
            // The trip is named by the protocol held in the row together with the load-list
            // number, which goes as text here and as a number in the send.
            CancelarViagemMonitoramento(q.FieldByName(QStringLiteral("PROTOCOLO_ENVIO_MONI")).AsInteger(), romaneio,
                                        QString(), empresaPrincipal(), xmlRetorno, codigo, true, mensagem);
            if (codigo > 0) {
                ExibeLogColorido(RichProgresso, tr("Integração Viagem Cancelada! ") + mensagem, clGreen);
                ExibeLogColorido(RichProgresso, mensagem, clGreen);
            } else {
                ExibeLogColorido(RichProgresso, tr("Erro: ") + mensagem, clRed);
            }
        } catch (const EAbort &) {
            throw;
        } catch (const std::exception &e) {
            ExibeLogColorido(RichProgresso,
                             tr("Falha ao enviar o XML da Viagem Monitoramento do Romaneio: ") + romaneio + tr(". Erro: ")
                                 + MessageOf(e),
                             clRed);
        }
    }
}

void TF_eDoc::BtnMonitoramentoClick()
{
    // Matters for a call made from code, since a disabled button emits no click of its own.
    if (!BtnMonitoramento->isEnabled())
        return;
    // Any answer but Yes ends here, before the selection is rebuilt.
    if (MessageDlg(tr("Confirma o envio do XML Viagem para Monitoramento?"), TMsgDlgType::mtConfirmation,
                   mbYes | mbNo)
        != mrYes)
        return;
    // The load lists of the console's selection as it stands now, not as
    // an earlier operation left it.
    selecionarNFe();
    enviarXMLViagemMonitoramento();
}

// Takes each row the query returns; no rule function filters them as in the SOAP send.
// IntegrarSafeTrace hands back no result code, so its return without an exception is what counts
// as success.
void TF_eDoc::enviarXMLSafeTrace()
{
    TQuery &q = Q_RomaneioXMLSafeTrace;
    q.Close();
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        try {
            const QString romaneio = q.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).AsString();
            ExibeLogColorido(RichProgresso, QStringLiteral(" "), clBlack);
            ExibeLogColorido(RichProgresso, tr("Iniciando o envio do XML da Safe Trace... Romaneio: ") + romaneio,
                             clBlack);
            QString xml;
            IntegrarSafeTrace(xml, 1, empresaPrincipal(), q.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).AsFloat());
            ExibeLogColorido(RichProgresso, tr("Envio do XML Concluído!"), clGreen);
        } catch (const EAbort &) {
            throw;
        } catch (const std::exception &) {
            // The export reports its own failures (notice, load-list status).
        }
    }
}

// Works through a window object instead of a direct service call: creates one per load list, shows
// it, triggers its send button and reads the outcome back from it.
void TF_eDoc::integrarMonitoramentoViagem()
{
    TQuery &q = Q_RomaneioEnvioMonitoramentoViagem;
    q.Close();
    q.Open();
    // Tells that rows were found, not that one will be sent: the line appears even if the rule
    // below passes over all of them.
    if (!q.IsEmpty())
        exibirLog(tr("Iniciando Integração Trafegus"), clBlack);
    for (q.First(); !q.Eof(); q.Next()) {
        if (!IntegraMonitoramentoViagem(linhaMonitoramento(q, QStringLiteral("UTILIZA_MONITORAMENTO_VIAGEM"))))
            continue;
        const QString romaneio = q.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).AsString();
        try {
            exibirLog(QStringLiteral(" "), clBlack);
            std::shared_ptr<TViagemMonitoramento> janela =
                CriaViagemMonitoramento(this, int(empresaPrincipal()),
                                        q.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).AsFloat());
            // A missing window fails this load list alone: the exception is caught below and
            // becomes a red log line, and the next row tries again.
            if (!janela)
                throw Exception(tr("Janela de integração do monitoramento de viagens não instalada neste módulo."));
            // The local pointer ends with this pass, so the stored share keeps the window alive
            // after it. It is stored before the calls below and therefore kept even if one of them
            // throws.
            m_janelasViagem.push_back(janela);
            // The order counts: the form is shown before its send button is triggered, and the
            // text and the result flag are read only afterwards.
            janela->FormShow();
            janela->btn_EnviaClick();
            const QString texto = janela->memoRetorno();
            // The flag alone decides the outcome; the memo text is logged either way.
            if (janela->vViagemFaturada()) {
                exibirLog(tr("Envio da Integração da Viagem Concluída!"), clGreen);
                exibirLog(texto, clGreen);
            } else {
                exibirLog(tr("Erro: ") + texto, clRed);
            }
        } catch (const EAbort &) {
            throw;
        } catch (const std::exception &e) {
            exibirLog(tr("Falha ao enviar o integração da Viagem Monitoramento do Romaneio: ") + romaneio
                          + tr(". Erro: ") + MessageOf(e),
                      clRed);
        }
    }
}
