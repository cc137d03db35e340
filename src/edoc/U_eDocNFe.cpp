// The NF-e and purchase-order tabs of the console: the entry methods the
// host's modules call. The tab's queries take their SQL from
// edoc/core/SelecaoNFe; the send, resolve and status are U_eDocNFeEnvio.cpp.
//
// WIP: the layouts of 3.110 (Panel1, Pnl_Impressao with "Formulário", the
// certificate panel, GroupCancelamento, PnlProtocolo) and the destined-note
// view are still to come; see the closing note.
#include "edoc/U_eDoc.h"
#include "edoc/core/SelecaoNFe.h"
#include "platform/DialogService.h"

#include <QClipboard>
#include <QCursor>
#include <QFrame>
#include <QGuiApplication>
#include <QMenu>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>

namespace {

int inteiro(const TQuery &q, const char *campo)
{
    if (!q.Active() || q.IsEmpty())
        return 0;
    const TField *f = q.FindField(QLatin1String(campo));
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

void somenteAba(TF_eDoc &c, QWidget *aba)
{
    const QSignalBlocker semTroca(c.PageControl1);
    c.SetTabVisible(aba, true);
    for (QWidget *outra : {c.TabSheetMDFe, c.TabSheetNFSe, c.TabSheetOrdemCompra, c.TabSheetRomaneio, c.TabSheetNFe,
                           c.TabSheetCTe, c.TabSheetViagem, c.TabSheetDFe}) {
        if (outra != aba)
            c.SetTabVisible(outra, false);
    }
    c.SetActivePage(aba);
}

} // namespace

// Q_ParametrosVendas of the company of queryPrincipal; the two flags.
static void abrirParametrosVendas(TF_eDoc &c)
{
    c.Q_ParametrosVendas.Close();
    TQuery *principal = c.queryPrincipal();
    const TField *empresa = principal ? principal->FindField(QStringLiteral("codigo_empresa")) : nullptr;
    c.Q_ParametrosVendas.ParamByName(QStringLiteral("codigo_empresa")).SetAsFloat(empresa ? empresa->AsFloat() : 0);
    c.Q_ParametrosVendas.Open();
    c.utilizaSistemaMonitoramento = inteiro(c.Q_ParametrosVendas, "utiliza_monitoramento_viagem") == 1;
    c.utilizaIntegracaoSafeTrace = inteiro(c.Q_ParametrosVendas, "integra_safe_trace") == 1;
}

TNFe TF_eDoc::gerenciarNFe(int id_nota_fiscal)
{
    somenteAba(*this, TabSheetNFe);
    Panel4->hide();
    btnComprovante->show();
    if (Q_NFe.SQL.Text().trimmed().isEmpty())
        Q_NFe.SQL.SetText(SqlNFeConsole());
    Q_NFe.Close();
    Q_NFe.ParamByName(QStringLiteral("id_nota_fiscal")).SetAsLargeInt(id_nota_fiscal);
    Q_NFe.Open();
    TNFe nfe;
    if (Q_NFe.IsEmpty()) {
        MessageDlg(tr("Nenhum documento eletrônico (Próprio) a ser gerenciado"), TMsgDlgType::mtWarning, mbOK);
        return nfe;
    }
    configurarManager();
    abrirParametrosVendas(*this);
    if (inteiro(Q_ParametrosVendas, "utiliza_nfe") == 1) {
        VerificaVencimentoCertificado(QStringLiteral("nfe"));
        carregarMotivosContingencia(Q_Parametros.Active() && !Q_Parametros.IsEmpty()
                                        ? Q_Parametros.FieldByName(QStringLiteral("edoc_motivos_contingencia")).AsString()
                                        : QString());
        carregarModosNFe();
        resize(width(), 605);
    }
    V_ExistGuiaRecolhimento = false;
    if (Q_NFe.FieldByName(QStringLiteral("ORIGEM")).AsString() == QLatin1String("FE")) {
        const qlonglong ordem = ordemCompraDaNotaEntrada(Q_NFe.FieldByName(QStringLiteral("SEQUENCIAL_NOTA")).AsLargeInt());
        if (ordem > 0)
            V_ExistGuiaRecolhimento =
                existeGuiaRecolhimento(ordem, Q_NFe.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger());
    }
    try {
        if (F_eDoc)
            F_eDoc->ShowModal();
    } catch (...) {
        V_ExistGuiaRecolhimento = false;
        throw;
    }
    V_ExistGuiaRecolhimento = false;
    // The status the operations wrote while the window was open.
    Q_NFe.Close();
    Q_NFe.Open();
    if (!Q_NFe.IsEmpty()) {
        nfe.id_nota = Q_NFe.FieldByName(QStringLiteral("ID_NOTA_FISCAL")).AsLargeInt();
        nfe.situacao = Q_NFe.FieldByName(QStringLiteral("SITUACAO")).AsString();
        nfe.descricao_situacao = Q_NFe.FieldByName(QStringLiteral("SITUACAO_NOTA")).AsString();
    }
    return nfe;
}

void TF_eDoc::gerenciarOrdemCompra(int id_ordem_compra)
{
    somenteAba(*this, TabSheetOrdemCompra);
    btnComprovante->hide();
    if (Q_OrdemCompra.SQL.Text().trimmed().isEmpty())
        Q_OrdemCompra.SQL.SetText(SqlOrdemCompraConsole());
    Q_OrdemCompra.Close();
    Q_OrdemCompra.ParamByName(QStringLiteral("id_ordem_compra_gado")).SetAsLargeInt(id_ordem_compra);
    Q_OrdemCompra.Open();
    Panel4->show();
    V_ValidaSigSifApuracaoFechamentoAbate = false;
    V_ExistGuiaRecolhimento = false;
    const auto limpar = [this] {
        V_ValidaSigSifApuracaoFechamentoAbate = false;
        V_ExistGuiaRecolhimento = false;
    };
    if (Q_OrdemCompra.IsEmpty()) {
        MessageDlg(tr("Nenhum documento eletrônico (Próprio) a ser gerenciado"), TMsgDlgType::mtWarning, mbOK);
        return;
    }
    try {
        configurarManager();
        VerificaVencimentoCertificado(QStringLiteral("nfe"));
        carregarMotivosContingencia(Q_Parametros.Active() && !Q_Parametros.IsEmpty()
                                        ? Q_Parametros.FieldByName(QStringLiteral("edoc_motivos_contingencia")).AsString()
                                        : QString());
        V_ValidaSigSifApuracaoFechamentoAbate = apuracaoSigsifFechada(id_ordem_compra);
        Q_OrdemCompra.First();
        V_ExistGuiaRecolhimento =
            existeGuiaRecolhimento(id_ordem_compra, Q_OrdemCompra.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger());
        if (F_eDoc)
            F_eDoc->ShowModal();
    } catch (...) {
        limpar();
        throw;
    }
    limpar();
}

void TF_eDoc::DBText4Click()
{
    QMenu menu(this);
    QAction *copiar = menu.addAction(tr("Copiar Chave Acesso"));
    copiar->setObjectName(QStringLiteral("CopiarChaveAcesso1"));
    connect(copiar, &QAction::triggered, this, [this] { CopiarChaveAcesso1Click(); });
    menu.exec(QCursor::pos());
}

void TF_eDoc::CopiarChaveAcesso1Click()
{
    if (!Q_NFe.Active() || Q_NFe.IsEmpty())
        return;
    QGuiApplication::clipboard()->setText(Q_NFe.FieldByName(QStringLiteral("CHAVE_ACESSO")).AsString());
}
