// NF-e send, resolve, service status and mode change of the console (the
// NF-e and purchase-order tabs). The work lives in edoc/core (TEnvioNFe,
// SelecaoNFe, SeguimentosNFe); these methods hand it the console's mode,
// reason and TX2 parameters, and keep the checks and boxes that talk to the
// user.
#include "edoc/U_eDoc.h"
#include "edoc/SelecaoGrade.h"
#include "edoc/core/NFeEnvio.h"
#include "edoc/core/SelecaoEdoc.h"
#include "edoc/core/SeguimentosNFe.h"
#include "edoc/core/SelecaoNFe.h"
#include "platform/DialogService.h"
#include "platform/core/ExceptionText.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>

namespace {

// Parts the lines of the message boxes in alterarModoNFe.
const QString kCR = QStringLiteral("\r");

} // namespace

// Brings the console's one TEnvioNFe up to date with the current emission mode, TX2 parameters and
// cancellation data, then returns a reference to it. Send, resolve and consult all get it through
// here, because the user may change the mode between two operations. Callers do not own it.
TEnvioNFe &TF_eDoc::envioNFePreparado()
{
    TF_eDoc *console = this;
    TEnvioNFe &envio = console->envioNFe();
    envio.formaEmissao = console->formaEmissao();
    envio.parametrosTX2 = console->parametrosTX2NFe();
    // The callbacks hold a plain pointer to the console, so they must not be called once the
    // console is gone.
    envio.numeracaoAutomatica = [console](const QString &tipo) { return console->numeracaoAutomatica(tipo); };
    envio.atualizarNumeracaoNFe = [console](TDataSet &selecao) { console->atualizarNumeracaoNFe(selecao); };
    // Returning false refuses the selection. The mix of entry and return notes is only looked at
    // while the purchase-order tab is visible; with that tab hidden the answer is true straight
    // away.
    envio.selecaoPodeSerEnviada = [console](TDataSet &) {
        if (!console->TabVisible(console->TabSheetOrdemCompra) || !selecaoMisturaEntradaEDevolucao())
            return true;
        MessageDlg(QCoreApplication::translate("TF_eDoc", "Por favor, selecione e envie primeiro a Nota de Entrada e "
                                                          "depois a Nota de Devolução!"),
                   TMsgDlgType::mtError, mbOK);
        return false;
    };
    // The cancellation data is taken over at this moment, so the console's fields have to be
    // filled in before envioNFePreparado is called.
    envio.cancelamento.reimprime = ReimprimeCancelamento;
    envio.cancelamento.justificativa = JustificativaCancelamento;
    envio.cancelamento.motivo = MotivoCancelamento;
    envio.cancelamento.recepcaoFisica = RecepcaoFisicaCancelamento;
    envio.cancelamento.pedidoDestino = PedidoDestinoCancelamento;
    return envio;
}

// ---------------------------------------------------------------------------
// Selection and send
// ---------------------------------------------------------------------------

bool TF_eDoc::verificaSelecaoNFe(const QString &operacao)
{
    // The first letter of operacao picks the rules: "E" from the send, "R" from the resolve. An
    // empty text becomes a null QChar. Each rule broken gets its own box, and a single one is
    // enough to return false.
    const QStringList avisos = regrasSelecaoNFe(operacao.isEmpty() ? QChar() : operacao.at(0), formaEmissao());
    for (const QString &texto : avisos)
        MessageDlg(texto, TMsgDlgType::mtWarning, mbOK);
    return avisos.isEmpty();
}

// Runs a send from start to end: selection rules, steps before the batch, the batch itself, then
// the follow-ups. The order counts, because an exception in a step before the batch keeps the
// batch from going out.
void TF_eDoc::enviarNFeFacade(TQuery &selecao)
{
    if (!verificaSelecaoNFe(QStringLiteral("E")))
        return;
    SeguimentosNFe &seguimentos = SeguimentosNFe::Instance();
    try {
        limparLog();
        // Read once, so the steps before and after the batch agree on whether this is a romaneio
        // send.
        const bool romaneio = TabVisible(TabSheetRomaneio);
        if (romaneio) {
            seguimentos.revalidarPreAutorizacaoSupplierPay(*this, selecao);
            seguimentos.consultarVendasCartao(*this, selecao);
        }
        enviarLoteNFe(selecao);
        if (romaneio) {
            seguimentos.enviarFaturamentoSupplierPay(*this, selecao);
            seguimentos.solicitarBoletosSupplierPay(*this, selecao);
            seguimentos.capturarVendasCartao(*this, selecao);
        }
        exibirLog(QString(), clBlack);
        seguimentos.gerenciarBoletosNotas(*this, selecao, 0);
        // The tab is read again after the batch, so it shows the new statuses before the
        // monitoring and SafeTrace steps start.
        marcarSelecaoNFe(selecao);
        if (utilizaSistemaMonitoramento)
            seguimentos.enviarXMLViagemMonitoramento(*this, selecao);
        if (utilizaIntegracaoSafeTrace)
            seguimentos.enviarXMLSafeTrace(*this, selecao);
        seguimentos.integrarMonitoramentoViagem(*this, selecao);
    } catch (const EAbort &) {
        // EAbort is a silent stop and goes on to the caller. Its handler must stay ahead of the
        // std::exception one, which writes the message to the log in red and ends the send there.
        throw;
    } catch (const std::exception &e) {
        const QString texto = MessageOf(e);
        // Part of the batch may have gone through before the failure, so the list is read again
        // here too.
        marcarSelecaoNFe(selecao);
        exibirLog(QString(), clRed);
        exibirLog(texto, clRed);
    }
}

TRetornoManager TF_eDoc::enviarLoteNFe(TQuery &selecao)
{
    return envioNFePreparado().enviarLoteNFe(selecao);
}

// Reads the number, series and key stored for the selection's current invoice and copies them into
// the rows in memory, so the screen shows them without reopening the queries. If the invoice is
// not found, nothing is copied.
void TF_eDoc::atualizarNumeracaoNFe(TDataSet &selecao)
{
    const QVariant id = selecao.FieldByName(QStringLiteral("ID_NOTA_FISCAL")).Value();
    TQuery q;
    q.SQL.SetText(QStringLiteral("/*PRG# 9035*/ select numero_documento, serie, chave_acesso from kaldo_nfe.nota_fiscal"
                                 " where id_nota_fiscal = cast(:id_nota_fiscal as bigint)"));
    q.ParamByName(QStringLiteral("id_nota_fiscal")).SetValue(id);
    q.Open();
    if (!q.IsEmpty()) {
        // Cache only: the stored values into the selection's current row and
        // into the tab's row of the same invoice.
        const auto copiar = [&q](TDataSet &destino, int linha) {
            // A destination may lack some of these fields; the missing ones are skipped.
            for (const char *campo : {"numero_documento", "serie", "chave_acesso"}) {
                const TField *f = destino.FindField(QLatin1String(campo));
                if (f)
                    destino.SetValueAt(linha, f->Index(), q.FieldByName(QLatin1String(campo)).Value());
            }
        };
        copiar(selecao, selecao.RecNo());
        TQuery *principal = queryPrincipal();
        // When the main query is itself the selection, its row was already updated by the call
        // above.
        if (principal && principal != &selecao && principal->Active()) {
            if (const TField *campoId = principal->FindField(QStringLiteral("ID_NOTA_FISCAL"))) {
                // The main query may stand on another row, so the invoice is looked up by id. A
                // negative row means it is not listed there.
                const int linha = IndiceIdLinha(*principal, campoId->Index()).linha(id);
                if (linha >= 0)
                    copiar(*principal, linha);
            }
        }
    }
    // Lets the window repaint during a long send. Other pending events are handled as well, so
    // handlers can run in the middle of a batch.
    QCoreApplication::processEvents();
}

// ---------------------------------------------------------------------------
// Resolve
// ---------------------------------------------------------------------------

void TF_eDoc::resolverNFeFacade(TQuery &Q_Notas)
{
    limparLog();
    // Only codes 1 and 3 may resolve. The check comes before the selection rules, so a wrong mode
    // gives just this one warning.
    const short codigo = formaEmissao().codigo;
    if (codigo != 1 && codigo != 3) {
        MessageDlg(tr("Atenção! Somente é possível utilizar o Resolve no modo Normal!"), TMsgDlgType::mtWarning, mbOK);
        return;
    }
    if (!verificaSelecaoNFe(QStringLiteral("R")))
        return;
    SeguimentosNFe &seguimentos = SeguimentosNFe::Instance();
    TEnvioNFe &envio = envioNFePreparado();
    try {
        // Starts at the row the cursor is on, so the caller has to place it on the first note to
        // resolve.
        for (; !Q_Notas.Eof(); Q_Notas.Next()) {
            const qlonglong id = Q_Notas.FieldByName(QStringLiteral("ID_NOTA_FISCAL")).AsLargeInt();
            const QString chave = Q_Notas.FieldByName(QStringLiteral("CHAVE_ACESSO")).AsString();
            // A note with an access key is resolved through TEnvioNFe::resolverNFe. Without a key
            // there is nothing to ask about, and the note is only set back to data entry.
            if (!chave.isEmpty()) {
                envio.resolverNFe(id, chave);
            } else {
                exibirLog(tr("Resolvendo NFe..."), clBlack);
                envio.setarSituacaoNFeDigitacao(id);
                exibirLog(tr("NFe Resolvida!!"), clBlack);
            }
            exibirLog(QString(), clBlack);
        }
        marcarSelecaoNFe(Q_Notas);
        seguimentos.enviarFaturamentoSupplierPay(*this, Q_Notas);
        seguimentos.solicitarBoletosSupplierPay(*this, Q_Notas);
        seguimentos.capturarVendasCartao(*this, Q_Notas);
        // Rewinds first, because the cursor may be anywhere after the resolve loop and the steps
        // above.
        for (Q_Notas.First(); !Q_Notas.Eof(); Q_Notas.Next())
            seguimentos.cancelarFaturamentoSupplierPay(
                *this, Q_Notas.FieldByName(QStringLiteral("ID_NOTA_FISCAL")).AsLargeInt());
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        const QString texto = MessageOf(e);
        // Notes resolved before the failure have a new status already, so the list is read again
        // before the message is logged.
        marcarSelecaoNFe(Q_Notas);
        exibirLog(texto, clRed);
    }
}

TRetornoManager TF_eDoc::resolverNFe(double id_nota, const QString &chaveAcesso)
{
    // The id arrives as a double. The conversion is exact for whole numbers up to 2^53 and drops a
    // fraction.
    return envioNFePreparado().resolverNFe(qlonglong(id_nota), chaveAcesso);
}

TRetornoManager TF_eDoc::consultarNFe(const QString &chaveAcesso, double idNota)
{
    return envioNFePreparado().consultarNFe(chaveAcesso, qlonglong(idNota));
}

void TF_eDoc::marcarSelecaoNFe(TQuery &)
{
    // The tab the notes were handed over from is read again with the
    // clerk's ticks.
    try {
        TQuery *lista = listaDeNotas();
        // Without a list to refresh there is nothing to tick or show.
        if (!lista)
            return;
        SelecaoGrade::Remarcar(*lista, QStringLiteral("ID_NOTA_FISCAL"));
        // The NF-e tab shows the cancellation of its invoice once it is cancelled.
        if (lista == &Q_NFe && !Q_NFe.IsEmpty()
            && Q_NFe.FieldByName(QStringLiteral("SITUACAO")).AsString() == QLatin1String("C"))
            GroupCancelamento->show();
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        // A failed refresh is only logged. This method also runs inside the error handlers of send
        // and resolve, where a new exception would hide the first message.
        exibirLog(MessageOf(e), clBlack);
    }
}

// ---------------------------------------------------------------------------
// Service status and mode
// ---------------------------------------------------------------------------

void TF_eDoc::consultarStatusServicoNFe()
{
    // No query goes out in the FS-DA and EPEC modes, nor while the update button is disabled. The
    // button is disabled before the request, so a second call that arrives meanwhile returns here.
    const QString modo = formaEmissao().descricao;
    if (paisEmpresa() == 5860 || !btnAtualizaStatus->isEnabled() || modo == QLatin1String("FS-DA")
        || modo == QLatin1String("EPEC"))
        return;
    try {
        btnAtualizaStatus->setEnabled(false);
        exibirLog(tr("Consultando Status do Serviço..."), clBlack);
        const QString retorno = managerGet(QStringLiteral("/ManagerAPIWeb/nfe/status"));
        if (certificadoVencido(retorno))
            return;
        // The combo is filled before validarStatus, which selects the mode by its position and
        // checks that position against the number of entries.
        carregarModosNFe();
        // Outside EPEC the timer starts only if validaException returns normally. In EPEC it is
        // stopped, in line with the check above that skips the query in that mode.
        if (validarStatus(retorno) != QLatin1String("EPEC")) {
            validaException(retorno);
            TimerAtualizaStatus->start();
        } else {
            TimerAtualizaStatus->stop();
        }
        limparLog();
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        throw Exception(MessageOf(e));
    }
}

// Shows the manager's answer on the console and returns its mode, which the caller compares with
// "EPEC". A mode without a matching combo entry leaves the selection as it was.
QString TF_eDoc::validarStatus(const QString &retorno)
{
    const TStatusServicoNFe status = lerStatusServicoNFe(retorno);
    lblAmbiente->setText(status.ambiente);
    const int posicao = posicaoModoNFe(status.modo);
    if (posicao >= 0 && posicao < comboModo->count()) {
        // Blocked so that this selection made by code is not taken for a choice by the user.
        const QSignalBlocker semEvento(comboModo);
        comboModo->setCurrentIndex(posicao);
    }
    // Entry 0 is the one mode that asks for no contingency reason.
    GroupBoxMotivoContingencia->setVisible(comboModo->currentIndex() != 0);
    lblScan->setText(status.scan);
    lblSefaz->setText(status.sefaz);
    return status.modo;
}

void TF_eDoc::alterarModoNFe(const QString &modo)
{
    // The index is used up here. Resetting it to -1 keeps a later failure from bringing back an
    // old choice.
    const int anterior = indiceModoAnteriorNFe;
    indiceModoAnteriorNFe = -1;
    try {
        limparLog();
        exibirLog(tr("Solicitando alteração de modo ..."), clBlack);
        const QString retorno =
            managerGet(QStringLiteral("/ManagerAPIWeb/nfe/modo?Modo=") + ManagerClient::valor(palavraModoNFe(modo)));
        exibirLog(tr("recuperando retorno ..."), clBlack);
        // Both checks come before any success box. An exception from either goes to the handler
        // below, which undoes the choice.
        validaException(retorno);
        validarModo(retorno);
        if (modo.toUpper() != QLatin1String("NORMAL")) {
            GroupBoxMotivoContingencia->show();
            MessageDlg(tr("Modo de Emissão alterado com sucesso para Contingência ") + modo + kCR
                           + tr("Informe o Motivo da Contingência."),
                       TMsgDlgType::mtInformation, mbOK);
        } else {
            GroupBoxMotivoContingencia->hide();
            MessageDlg(tr("Modo de Emissão alterado com sucesso para ") + modo, TMsgDlgType::mtInformation, mbOK);
        }
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        MessageDlg(tr("Problemas ao alterar Modo! Verifique a mensagem em vermelho no campo Progresso!") + kCR
                       + MessageOf(e),
                   TMsgDlgType::mtError, mbOK);
        // The next send must not go out in a mode the manager refused: the
        // combo and the reason group go back to the mode shown before the
        // choice, then the status shows the manager's actual state.
        if (anterior >= 0 && anterior < comboModo->count()) {
            // Setting the index without the blocker would look like a new choice of mode. If the
            // user went from entry 0 to entry 2 and the change failed, the combo returns to 0 and
            // the reason group is hidden.
            const QSignalBlocker semEvento(comboModo);
            comboModo->setCurrentIndex(anterior);
            GroupBoxMotivoContingencia->setVisible(anterior != 0);
        }
        // Runs outside the try, so an exception from the status query leaves this method and
        // reaches the caller.
        consultarStatusServicoNFe();
    }
}
