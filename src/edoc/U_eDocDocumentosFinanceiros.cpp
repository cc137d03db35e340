// TF_eDoc: the papers that follow billed invoices ("Documentos" and its twin
// on the pre-printed panel): the trade bills of the notes of collection type
// "CA" (the slip window's own layout, or a trade-bill routine of the module
// found by name), the bank slips of the other notes, the return vouchers of
// the last selected invoice and the stubs still pending for the load's
// customers. On the CT-e, trip and manifest tabs the button opens the CT-e
// documents window instead.
#include "edoc/U_eDoc.h"

#include "edoc/RelatoriosConsole.h"
#include "edoc/U_eDocImpressaoDocumentos.h"
#include "edoc/core/DocumentosFinanceiros.h"
#include "edoc/core/JanelaBoletoEdoc.h"
#include "framework/core/RotinasModulo.h"
#include "edoc/core/SelecaoEdoc.h"
#include "framework/U_Preview.h"
#include "framework/core/U_RotinasBD.h"
#include "platform/core/Exceptions.h"
#include "printing/core/LayoutsImpressao.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QToolButton>

namespace {

// The trade-bill routines a configuration may name.
const QStringList &rotinasDuplicata()
{
    // The configured name is upper-cased before it is looked up here, so an entry has to be in
    // capitals to be found.
    static const QStringList nomes{QStringLiteral("EX_EDOC_IMPRESSAO_DUPLICATA_HOLLOWMERE"),
                                   QStringLiteral("EX_EDOC_IMPRESSAO_DUPLICATA_RIVOLENTA"),
                                   QStringLiteral("EX_IMPRESSAO_DUPLICATA_HOLLOWMERE")};
    return nomes;
}

// Copies the column out row by row, nulls and duplicates included, so the values outlive a
// reopening of the query. The cursor ends past the last row, and an empty query gives an empty
// list.
QList<QVariant> valoresColuna(TQuery &q, const QString &coluna)
{
    QList<QVariant> valores;
    for (q.First(); !q.Eof(); q.Next())
        valores << q.FieldByName(coluna).Value();
    return valores;
}

} // namespace

void TF_eDoc::criarComponentesDocumentosFinanceiros()
{
    // This query and the next three serve here as holders of SQL text: btnDocumentosClick copies
    // one of them into sql_impressao_duplicata rather than opening them.
    Q_Impressao_Duplicata.SQL.SetText(DocumentosFinanceirosSql::ImpressaoDuplicata());
    Q_Impressao_Duplicata_MetodoC.SQL.SetText(DocumentosFinanceirosSql::ImpressaoDuplicataMetodoC());
    Q_DuplicataSemTitulo.SQL.SetText(DocumentosFinanceirosSql::DuplicataSemTitulo());
    Q_Duplicata_Vavurezu.SQL.SetText(DocumentosFinanceirosSql::DuplicataVavurezu());
    Q_VerificaVavurezu.SQL.SetText(DocumentosFinanceirosSql::VerificaVavurezu());
    Q_TitulosBaixados.SQL.SetText(DocumentosFinanceirosSql::TitulosAbertos());
    QVoucher.SQL.SetText(DocumentosFinanceirosSql::Voucher());
    Q_Relatorio.SQL.SetText(DocumentosFinanceirosSql::RelatorioCanhotosPendentes());

    CarregaLayoutImpressao(ppVoucher, QStringLiteral("ppVoucher"));
    ppVoucher.SetPipeline(QStringLiteral("QVoucher"), &QVoucher);
    ppVoucher.BeforePrint = [this](TReport &) { ppVoucherBeforePrint(); };
    CarregaLayoutImpressao(ppRelatorio, QStringLiteral("ppRelatorio"));
    ppRelatorio.SetPipeline(QStringLiteral("Q_Relatorio"), &Q_Relatorio);
    ppRelatorio.BeforePrint = [this](TReport &) { ppRelatorioBeforePrint(); };

    connect(btnDocumentos, &QAbstractButton::clicked, this, Guard([this] { btnDocumentosClick(); }));
    connect(btnDocumentosImpressao, &QAbstractButton::clicked, this, Guard([this] { btnDocumentosClick(); }));
}

void TF_eDoc::ppVoucherBeforePrint()
{
    PreencheLogotipo(*this, ppVoucher, QStringLiteral("ppImageLogoVoucher"));
}

void TF_eDoc::ppRelatorioBeforePrint()
{
    PreencheLogotipo(*this, ppRelatorio, QStringLiteral("ppImageLogoRelatorio"));
}

// The walk begins where the cursor stands, so the selection must arrive on its first row. It
// collects all refused numbers for a single message, as in "101,105", and then aborts; when it
// returns normally the cursor is past the last row.
void TF_eDoc::verificaSelecaoAutorizada(TQuery &query)
{
    if (query.IsEmpty()) {
        MessageDlg(tr("Atenção! Selecione uma nota para prosseguir! "), TMsgDlgType::mtWarning, mbOK);
        Abort();
    }
    QStringList recusadas;
    for (; !query.Eof(); query.Next()) {
        if (!DocumentosPermitidos(query.FieldByName(QStringLiteral("situacao")).AsString(),
                                  query.FieldByName(QStringLiteral("forma_emissao")).AsInteger()))
            recusadas << query.FieldByName(QStringLiteral("numero_documento")).AsString();
    }
    if (!recusadas.isEmpty()) {
        MessageDlg(tr("Não é permitido a impressão dos Documentos da(s) nota(s) %1 pois somente é permitido a "
                      "impressão de Documentos de notas fiscais Autorizadas ou Emitidas em Contingência! ")
                       .arg(recusadas.join(QLatin1Char(','))),
                   TMsgDlgType::mtWarning, mbOK);
        Abort();
    }
}

bool TF_eDoc::titulosBaixados()
{
    Q_TitulosBaixados.Close();
    Q_TitulosBaixados.Open();
    // The query counts open titles, so one open title is enough to answer false.
    const bool baixados = Q_TitulosBaixados.FieldByName(QStringLiteral("abertos")).AsInteger() == 0;
    Q_TitulosBaixados.Close();
    return baixados;
}

// Chooses the papers by the account's remittance type. PM and PA go to
// gerenciarInclusaoPlugBoleto, only SM continues below, and other types end without a message. For
// invoices the order is trade bills, authorisation check, slips, vouchers and pending stubs, and
// an abort at one stage drops the later ones.
void TF_eDoc::btnDocumentosClick()
{
    const QString remessa = tipoRemessaContaCorrente();
    if (remessa == QLatin1String("PM") || remessa == QLatin1String("PA")) {
        gerenciarInclusaoPlugBoleto();
        return;
    }
    if (remessa != QLatin1String("SM"))
        return;

    // The toolbar (or, in country 5860, the pre-printed panel) is off for
    // the run and on again however it ends.
    const bool painelImpressao = paisEmpresa() == 5860;
    // The choice of panel or toolbar is fixed when the object is made, so its destructor switches
    // back on the same controls that were switched off, on each return, abort or error.
    struct Controles
    {
        TF_eDoc &c;
        bool painel;
        void habilitar(bool h)
        {
            if (painel)
                c.habilitaControlesImpressao(h, h);
            else
                c.habilitaControles(h, false);
        }
        ~Controles() { habilitar(true); }
    } controles{*this, painelImpressao};
    controles.habilitar(false);

    if (abaCTeAtiva() || abaMDFeAtiva()) {
        // A failure while handing over the CT-e ids is swallowed, and the window opens all the
        // same, with list 16 holding whatever was inserted up to then.
        try {
            LimpaClausulaIn(16);
            TQuery &ctes = selecionarCTe();
            for (const QVariant &id : valoresColuna(ctes, QStringLiteral("ID_CTE")))
                InsereClausulaIn(16, id);
        } catch (const std::exception &) {
        }
        TJanelaTemporaria<TF_eDocImpressaoDocumentos>(&F_eDocImpressaoDocumentos)->ShowModal();
        geraNotaEntradaCartaFrete();
        return;
    }

    TQuery &selecao = selecionarNFe();
    // The ids go into list 7 before the query is reopened, since rows already fetched would belong
    // to the previous selection.
    EntregarSelecao(7, valoresColuna(selecao, QStringLiteral("id_nota_fiscal")));
    Q_Documentos_Financeiros.Close();
    Q_Documentos_Financeiros.Open();

    if (!Q_Documentos_Financeiros.IsEmpty()) {
        Q_Documentos_Financeiros.First();
        // The business line is taken from the company of the first row and decides the trade-bill
        // SQL for the whole run. Outside FRIG and SOAP it is the plain one. For FRIG with vavurezu
        // 0 and distribuir other than "C" it is the MetodoC text, replaced by Q_DuplicataSemTitulo
        // when qtde is above 0; a vavurezu of 7 takes Q_Duplicata_Vavurezu.
        const QString ramo = RamoAtividadeEmpresa(Q_Documentos_Financeiros.FieldByName(QStringLiteral("codigo_empresa")).AsFloat());
        if (ramo != QLatin1String("FRIG") && ramo != QLatin1String("SOAP")) {
            sql_impressao_duplicata = Q_Impressao_Duplicata.SQL.Text();
        } else if (Q_Documentos_Financeiros.FieldByName(QStringLiteral("vavurezu")).AsFloat() <= 0
                   && Q_Documentos_Financeiros.FieldByName(QStringLiteral("distribuir")).AsString() != QLatin1String("C")) {
            sql_impressao_duplicata = Q_Impressao_Duplicata_MetodoC.SQL.Text();
            ReabreConsulta(Q_VerificaVavurezu, QStringLiteral("SEQUENCIAL_ROMANEIO"),
                           Q_Documentos_Financeiros.FieldByName(QStringLiteral("sequencial_romaneio")).Value());
            if (Q_VerificaVavurezu.FieldByName(QStringLiteral("qtde")).AsInteger() > 0)
                sql_impressao_duplicata = Q_DuplicataSemTitulo.SQL.Text();
            Q_VerificaVavurezu.Close();
        } else {
            sql_impressao_duplicata = Q_Duplicata_Vavurezu.SQL.Text();
        }
    }

    QList<QVariant> duplicatas, boletos;
    QVariant empresa;
    // Splits the notes by collection kind. Notes 10, 11 and 12 marked S, N and S give trade bills
    // for 10 and 12 and a slip for 11, and a null mark also counts as a slip. The company kept is
    // that of the last row, and it becomes the slip window's company.
    for (Q_Documentos_Financeiros.First(); !Q_Documentos_Financeiros.Eof(); Q_Documentos_Financeiros.Next()) {
        const QVariant nota = Q_Documentos_Financeiros.FieldByName(QStringLiteral("sequencial_nota_saida")).Value();
        if (Q_Documentos_Financeiros.FieldByName(QStringLiteral("duplicata")).AsString() == QLatin1String("S"))
            duplicatas << nota;
        else
            boletos << nota;
        empresa = Q_Documentos_Financeiros.FieldByName(QStringLiteral("codigo_empresa")).Value();
    }
    LimpaClausulaIn(8);
    LimpaClausulaIn(9);
    EntregarSelecao(8, duplicatas);
    EntregarSelecao(9, boletos);

    {
        std::unique_ptr<TJanelaBoleto> janela = JanelaBoletoEdoc::Criar();
        F_eDocImpressaoBoleto = janela.get();
        // Keys 7, 8 and 9 cleared and the slip window released however the
        // run ends.
        struct Encerramento
        {
            std::unique_ptr<TJanelaBoleto> &janela;
            // Runs before janela's own destructor, being declared after it. The clearing is
            // wrapped because an exception leaving a destructor would end the program.
            ~Encerramento()
            {
                try {
                    LimpaClausulaIn(7);
                    LimpaClausulaIn(8);
                    LimpaClausulaIn(9);
                } catch (...) {
                }
                // Compared before the reset, while janela still holds the address. A global that
                // meanwhile points to another window is left alone.
                if (F_eDocImpressaoBoleto == janela.get())
                    F_eDocImpressaoBoleto = nullptr;
                janela.reset();
            }
        } encerramento{janela};
        janela->Empresa = VariantText::AsFloat(empresa);
        janela->SetEnviaBoletoApenasSeNaoExistir(0);

        if (!duplicatas.isEmpty()) {
            // PADRAO prints through the slip window, a listed name runs a module routine, and a
            // blank setting prints no trade bills. An unknown name aborts the run, whereas a
            // listed routine that is not registered only shows an error and the slips still
            // follow.
            const QString layout = ConfigSistema(QStringLiteral("imprime_duplicata")).toString().toUpper();
            if (layout == QLatin1String("PADRAO")) {
                TQuery &q = janela->QueryDuplicata();
                q.Close();
                q.Open();
                if (!q.IsEmpty()) {
                    TReport &relatorio = janela->RelatorioDuplicata();
                    relatorio.DeviceType = QStringLiteral("Screen");
                    MostraPreview(relatorio);
                }
            } else if (rotinasDuplicata().contains(layout)) {
                if (RotinasModulo::Rotina rotina = RotinasModulo::Procura(layout))
                    rotina(static_cast<void *>(&F_eDoc));
                else
                    MessageDlg(tr("Não foi possível executar a impressão da(s) duplicata(s)!"), TMsgDlgType::mtError, mbOK);
            } else if (!layout.trimmed().isEmpty()) {
                MessageDlg(tr("Layout de Duplicata (%1) não homologado para o eDoc! Verifique os parametros de "
                              "configuração do sistema.")
                               .arg(layout),
                           TMsgDlgType::mtWarning, mbOK);
                Abort();
            }
        }

        TQuery &autorizadas = selecionarNFe();
        // Comes after the trade bills, so a refusal here holds back the slips, vouchers and stubs
        // only. It also leaves the cursor past the end, which is why the voucher step moves it to
        // the last invoice.
        verificaSelecaoAutorizada(autorizadas);

        if (!boletos.isEmpty()) {
            // Slips are generated only while at least one title is open and
            // verificarHomologacaoBoletos agrees. With all titles settled the user gets a warning
            // and the run goes on to the vouchers.
            if (titulosBaixados())
                MessageDlg(tr("Os Títulos a Receber estão baixados! Para reimprimir os boletos precisa ser feito direto "
                              "no programa de Títulos a Receber."),
                           TMsgDlgType::mtWarning, mbOK);
            else if (verificarHomologacaoBoletos())
                janela->GerenciarGeracaoBoleto(opVisualizar, true, false);
        }

        // The vouchers of the last selected invoice.
        autorizadas.Last();
        ReabreConsulta(QVoucher, QStringLiteral("ID_NOTAFISCAL"),
                       autorizadas.FieldByName(QStringLiteral("id_nota_fiscal")).Value());
        if (!QVoucher.IsEmpty())
            MostraPreview(ppVoucher);
    }

    // By now the block above has ended, so lists 7, 8 and 9 are cleared and the slip window is
    // gone; the stubs query cannot count on either. An error here is swallowed, and the run ends
    // normally with the papers already shown.
    try {
        if (TemLinhas(Q_Relatorio))
            MostraPreview(ppRelatorio);
    } catch (const std::exception &) {
    }
}
