// Invoices on pre-printed forms: a company that does not issue electronic
// invoices prints the selected invoices in data entry on its paper forms,
// each with the layout stored for its sales category, after the operator
// confirmed the number of the first sheet; and cancels invoices from the
// pre-printed panel, in full or to print them again on a new form.
#include "edoc/U_eDoc.h"
#include "edoc/ConsoleCampos.h"
#include "edoc/U_eDocCancelamento.h"
#include "edoc/U_eDocValidaNumeroNota.h"
#include "printing/core/NotaFormulario.h"
#include "platform/DialogService.h"
#include "platform/FormulariosImpressora.h"
#include "platform/ReportPrint.h"
#include "platform/core/ExceptionText.h"
#include "platform/core/Exceptions.h"
#include "platform/core/PrinterService.h"
#include "platform/core/TDataSource.h"
#include "platform/core/TField.h"

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>

namespace {

using ConsoleCampos::aviso;

// The limit is inclusive: 50 invoices pass and 51 are refused. The warning in
// validarImpressaoFormulario spells the number out in its own text, so the two have to change
// together.
constexpr int kMaximoNotasFormulario = 50;

// The panel is the parent and so owns the button. Caption, position and click handler are given
// later by criarComponentesImpressaoFormulario.
QPushButton *botaoPainel(QWidget *painel, const char *nome)
{
    auto *b = new QPushButton(painel);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}

} // namespace

// Meant to run once per console, after btnImprimeNota, btnFormulario and Pnl_Impressao exist. A
// second run would build the new buttons again and connect the handlers twice, so that one click
// would start two print runs.
void TF_eDoc::criarComponentesImpressaoFormulario()
{
    // "Imprime" moves from where the frame made it onto the panel, in the
    // panel's order: Imprime, Integral, Formulário, Comprovante, Documentos.
    auto *painel = qobject_cast<QHBoxLayout *>(Pnl_Impressao->layout());
    btnImprimeNota->setParent(Pnl_Impressao);
    BtnCancelaIntegral = botaoPainel(Pnl_Impressao, "BtnCancelaIntegral");
    btnComprovanteImpressao = botaoPainel(Pnl_Impressao, "btnComprovanteImpressao");
    btnDocumentosImpressao = botaoPainel(Pnl_Impressao, "btnDocumentosImpressao");
    if (painel) {
        painel->insertWidget(0, btnImprimeNota);
        painel->insertWidget(1, BtnCancelaIntegral);
        // The position is read after the two inserts above, because they push btnFormulario to the
        // right. If it stood first before, it is now at 2 and the next two buttons go to 3 and 4.
        const int formulario = painel->indexOf(btnFormulario);
        painel->insertWidget(formulario + 1, btnComprovanteImpressao);
        painel->insertWidget(formulario + 2, btnDocumentosImpressao);
    }
    BtnCancelaIntegral->setText(tr("Integral"));
    btnComprovanteImpressao->setText(tr("Comprovante"));
    btnDocumentosImpressao->setText(tr("Documentos"));
    connect(btnImprimeNota, &QAbstractButton::clicked, this, Guard([this] { btnImprimeNotaClick(); }));
    connect(BtnCancelaIntegral, &QAbstractButton::clicked, this, Guard([this] { BtnCancelaIntegralClick(); }));
    connect(btnFormulario, &QAbstractButton::clicked, this, Guard([this] { BtnCancelaFormularioClick(); }));
    connect(btnComprovanteImpressao, &QAbstractButton::clicked, this, Guard([this] { btnComprovanteClick(); }));

    NotaFormulario::PreparaNotaFiscal(Q_NotaFiscal);
    NotaFormulario::PreparaItemNota(Q_ItemNota);
    // This handler opens Q_ItemNota whenever the current invoice changes. criarPipelinesNota
    // relies on it and therefore sets the item parameter before it opens Q_NotaFiscal.
    Q_NotaFiscal.AfterScroll = [this](TDataSet &) { Q_NotaFiscalAfterScroll(); };
    ppQ_Reports.SQL.SetText(NotaFormulario::SqlLayoutPorId());
}

void TF_eDoc::btnImprimeNotaClick()
{
    imprimirNotasFormulario(selecionarNFe());
}

void TF_eDoc::BtnCancelaIntegralClick()
{
    cancelarImpressao(0);
}

void TF_eDoc::BtnCancelaFormularioClick()
{
    cancelarImpressao(1);
}

void TF_eDoc::Q_NotaFiscalAfterScroll()
{
    // Closed first so that the items are read again with the id_nota_fiscal parameter as it stands
    // now, not left on the previous invoice's rows.
    Q_ItemNota.Close();
    Q_ItemNota.Open();
}

// Every invoice outside "D" is collected and named in one warning, so the operator can correct the
// whole selection at once. A selection above the limit returns before that walk. Otherwise an
// active selection is left on its first row.
bool TF_eDoc::validarImpressaoFormulario(TQuery &selecao)
{
    bool valida = true;
    if (!selecao.Active() || selecao.IsEmpty()) {
        aviso(tr("Atenção! Selecione uma nota para prosseguir! "));
        valida = false;
    }
    if (selecao.Active() && selecao.RecordCount() > kMaximoNotasFormulario) {
        aviso(tr("Atenção! Envio não permitido, selecione no máximo 50 Notas"));
        return false;
    }
    if (selecao.Active()) {
        QStringList foraDeD;
        for (selecao.First(); !selecao.Eof(); selecao.Next()) {
            const QString situacao = selecao.FieldByName(QStringLiteral("situacao")).AsString().trimmed();
            if (situacao != QLatin1String("D"))
                foraDeD << ConsoleCampos::inteiro(selecao, "NUMERO_DOCUMENTO") + QStringLiteral(" (")
                               + descricaoSituacao(situacao) + QLatin1Char(')');
        }
        if (!foraDeD.isEmpty()) {
            aviso(TextoComDocumentos(tr("Atenção! Somente é permitido imprimir Notas em Digitação!"), tr("Nota(s)"),
                                     foraDeD));
            valida = false;
        }
        selecao.First();
    }
    return valida;
}

void TF_eDoc::AtribuiPropriedadesImpressora()
{
    // The paper form of the dot-matrix printers, as the layouts are drawn.
    FormulariosImpressora::DefineFormularioPersonalizado(ReportPrinter(), QStringLiteral("Custom"), 18, 18);
}

void TF_eDoc::CriaNovoReport()
{
    // The old report is destroyed before the new one is built, so no setting or pipeline of the
    // previous invoice carries over. The print dialog is turned off because the loop would
    // otherwise ask once per invoice.
    CurrentReport.reset();
    CurrentReport = std::make_unique<TReport>();
    CurrentReport->DeviceType = QStringLiteral("Printer");
    CurrentReport->ShowPrintDialog = false;
}

void TF_eDoc::removerPipelinesNota()
{
    // criarPipelinesNota makes both data sources again for each invoice under these fixed names.
    // Without the removal they would pile up under the console, and a search by name could return
    // one made for an earlier invoice.
    for (const char *nome : {"DS_NotaFiscal", "DS_ItemNota"}) {
        if (auto *componente = findChild<TDataSource *>(QString::fromLatin1(nome), Qt::FindDirectChildrenOnly))
            delete componente;
    }
}

void TF_eDoc::criarPipelinesNota(double id_nota_fiscal)
{
    Q_NotaFiscal.Close();
    Q_NotaFiscal.ParamByName(QStringLiteral("id_nota_fiscal")).SetAsFloat(id_nota_fiscal);
    // The item parameter has to be in place before Q_NotaFiscal opens, since its scroll handler
    // may open the items at that moment. The Active test further down covers the case in which the
    // handler did not run.
    Q_ItemNota.Close();
    Q_ItemNota.ParamByName(QStringLiteral("id_nota_fiscal")).SetAsFloat(id_nota_fiscal);
    Q_NotaFiscal.Open();
    if (!Q_ItemNota.Active())
        Q_ItemNota.Open();
    const struct
    {
        const char *fonte, *pipeline;
        TQuery *query;
    } pipelines[] = {{"DS_NotaFiscal", "RBpp_NotaFiscal", &Q_NotaFiscal}, {"DS_ItemNota", "RBpp_ItemNota", &Q_ItemNota}};
    for (const auto &p : pipelines) {
        auto *fonte = new TDataSource(this);
        fonte->setObjectName(QString::fromLatin1(p.fonte));
        fonte->SetDataSet(p.query);
        // The report must already exist here, otherwise only the data sources are made and the
        // layout has no data to print. This is why CriaNovoReport comes first in the loop.
        if (CurrentReport)
            CurrentReport->SetPipeline(QString::fromLatin1(p.pipeline), p.query);
    }
}

void TF_eDoc::marcarNotaImpressa(double id_nota_fiscal)
{
    NotaFormulario::MarcaNotaImpressa(id_nota_fiscal);
}

void TF_eDoc::imprimirNotasFormulario(TQuery &selecao)
{
    // A failure ends the run after its message; the invoices printed before
    // stay printed.
    try {
        if (!validarImpressaoFormulario(selecao))
            Abort();
        AtribuiPropriedadesImpressora();
        selecao.First();
        // The number is confirmed once per run, not per invoice: the dialog receives the number of
        // the first selected invoice, hence the First just before.
        F_eDocValidaNumeroNota = TForm::Create<TF_eDocValidaNumeroNota>(this);
        int resultado = mrCancel;
        try {
            F_eDocValidaNumeroNota->SetCaption(tr("Formulário de Confirmação"));
            F_eDocValidaNumeroNota->v_numero_nota = selecao.FieldByName(QStringLiteral("numero_documento")).AsFloat();
            resultado = F_eDocValidaNumeroNota->ShowModal();
        } catch (...) {
            F_eDocValidaNumeroNota->Free();
            F_eDocValidaNumeroNota = nullptr;
            throw;
        }
        // Freed before the answer is tested, because Abort leaves the function by an exception and
        // would otherwise leave the form and its global pointer behind.
        F_eDocValidaNumeroNota->Free();
        F_eDocValidaNumeroNota = nullptr;
        if (resultado != mrOk)
            Abort();

        // Read once for the whole run, so that all its invoices go to the same printer. A user
        // without a preferences row gives a blank name.
        const QString preferida = Q_UsuarioPreferencias.Active() && !Q_UsuarioPreferencias.IsEmpty()
                                      ? Q_UsuarioPreferencias.FieldByName(QStringLiteral("IMPRESSORA")).AsString().trimmed()
                                      : QString();
        for (selecao.First(); !selecao.Eof(); selecao.Next()) {
            const double id = selecao.FieldByName(QStringLiteral("id_nota_fiscal")).AsFloat();
            CriaNovoReport();
            removerPipelinesNota();
            criarPipelinesNota(id);
            ppQ_Reports.Close();
            // Zero stands for "no layout", whether the invoice was not found or its category has
            // none. The run then stops before this invoice reaches the printer, while those
            // already printed keep their mark.
            const double layout = Q_NotaFiscal.IsEmpty()
                                      ? 0
                                      : Q_NotaFiscal.FieldByName(QStringLiteral("id_layout_nota_fiscal")).AsFloat();
            ppQ_Reports.ParamByName(QStringLiteral("ID_LAYOUT_NOTA_FISCAL")).SetAsFloat(layout);
            ppQ_Reports.Open();
            if (layout <= 0) {
                const QString categoria =
                    Q_NotaFiscal.IsEmpty() ? QString()
                                           : Q_NotaFiscal.FieldByName(QStringLiteral("desc_categoria")).AsString();
                MessageDlg(tr("Layout não cadastrado na Categoria ") + categoria + tr("! Por favor, verifique!"),
                           TMsgDlgType::mtError, mbOK);
                Abort();
            }
            CurrentReport->LoadFromXml(ppQ_Reports.FieldByName(QStringLiteral("LAYOUT")).AsString());
            CurrentReport->Name = ppQ_Reports.FieldByName(QStringLiteral("DESCRICAO")).AsString();
            PrinterService::Instance().PrintReport(*CurrentReport, preferida);
            try {
                // Marked only after PrintReport returned, so an invoice that failed to print is
                // not recorded as printed.
                marcarNotaImpressa(id);
            } catch (const EAbort &) {
                throw;
            } catch (const std::exception &e) {
                // The form was used: the invoice must not print again on the
                // next numbered form unnoticed.
                MessageDlg(tr("Nota %1: ").arg(selecao.FieldByName(QStringLiteral("numero_documento")).AsLargeInt())
                               + MessageOf(e),
                           TMsgDlgType::mtError, mbOK);
                Abort();
            }
        }
    } catch (const std::exception &) {
    }
    // Reached after success and after a failure alike, because the catch above ends the exception.
    // The list is thus refreshed even when only part of the selection was printed.
    marcarSelecaoNFe(selecao);
}

// pImprime is handed to the cancellation form: 0 from "Integral", 1 from "Formulário". Apart from
// that value both buttons follow the same path.
void TF_eDoc::cancelarImpressao(int pImprime)
{
    try {
        TQuery &selecao = selecionarNFe();
        verificaSelecaoCancelamento(selecao);
        if (ConsoleCampos::confirmaComDocumentos(tr("Deseja realmente Cancelar esta(s) Nota(s)?"), tr("Nota(s)"),
                                                 selecao, "NUMERO_DOCUMENTO")) {
            // There is nothing to prepare for invoices, so the first step is empty. The second may
            // use F_eDocCancelamento because executarCancelamento creates the form before it calls
            // that step.
            executarCancelamento(
                [] {},
                [this, pImprime, &selecao] {
                    F_eDocCancelamento->imprime = pImprime;
                    habilitaControlesImpressao(false, false);
                    gerenciaCancelamento(selecao);
                },
                [this, &selecao] { marcarSelecaoNFe(selecao); });
        }
        if (CancelamentoConfirmado && TabVisible(TabSheetNFe)) {
            GroupCancelamento->show();
            PnlProtocolo->hide();
            GroupCancelamento->setFixedHeight(50);
        }
    } catch (...) {
        // The catch takes Abort as well, so a refused selection also gives the buttons back before
        // the exception goes on.
        habilitaControlesImpressao(true, false);
        throw;
    }
    habilitaControlesImpressao(true, false);
}

void TF_eDoc::habilitaControlesImpressao(bool habilitar, bool habilitarCasoException)
{
    // With (false, true) the two buttons for "Comprovante" and "Documentos" stay usable while both
    // cancellation buttons are off. btnFormulario needs the load-list tab as well, so enabling the
    // panel on another tab leaves it off.
    BtnCancelaIntegral->setEnabled(habilitar);
    btnComprovanteImpressao->setEnabled(habilitar || habilitarCasoException);
    btnDocumentosImpressao->setEnabled(habilitar || habilitarCasoException);
    btnFormulario->setEnabled(habilitar && ActivePage() == TabSheetRomaneio);
}
