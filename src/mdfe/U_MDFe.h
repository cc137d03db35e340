#pragma once
// The manifest list, the module's main window. Ex_F_MDFe creates it into
// F_MDFe. It lists one issuer's manifests under its filters, lets the user
// tick them, create, change and delete them through the editor
// (F_MDFeDetalhe, which edits the list's current row in place) and hands
// the ticked ones to the console. The rules every header passes live here
// too, because the header is this window's MainTable; the editor and its
// dialogs reach them through F_MDFe.
//
// Ticks are a selection of this window only: posting a tick runs the
// header checks but marks nothing for saving, so the editor's save writes
// the edited manifest alone. The update statement never writes the fiscal
// status, the editing state or the emission form, which the console and
// the release own.
#include "framework/C_EntryGrid5.h"
#include "framework/C_PesquisaGlobal5.h"
#include "mdfe/core/RegrasCabecalhoMDFe.h"

#include <QColor>
#include <functional>

class QCheckBox;
class QFrame;
class QLabel;
class TDBEdit;
class TNumEdit;
class TcxDateEdit;
class TReadOnlyComboBox;
struct TcxCustomDrawCell;

class TF_MDFe : public TF_EntryGrid5
{
    Q_OBJECT

public:
    explicit TF_MDFe(QWidget *owner = nullptr);
    ~TF_MDFe() override;

    QToolButton *B_eDoc;

    QFrame *pnlPesquisa;
    TReadOnlyComboBox *dblEmpresa;
    TNumEdit *edtEmitente;
    QToolButton *b_emitente;
    QLabel *lblEmitenteNome;
    TNumEdit *edtMotorista;
    QToolButton *btnMotorista;
    QLabel *txtMotorista;
    TNumEdit *edtMDFe;
    QToolButton *btnMDFe;
    QLabel *txtMDFe;
    TNumEdit *edtVeiculo;
    QToolButton *btnVeiculo;
    QLabel *txtVeiculo;
    TNumEdit *edtCTeEmbarcado;
    QCheckBox *ckbAbertos;
    QCheckBox *ckbEmitidos;
    QCheckBox *ckbDenegados;
    QCheckBox *ckbCancelados;
    QCheckBox *ckbEncerrados;
    QCheckBox *ckbPeriodo;
    TcxDateEdit *edtDataInicial;
    TcxDateEdit *edtDataFinal;

    TcxGridDBTableView *grdMDFeDBTableView1;
    TcxGridDBColumn *DBTVSelecao;
    TcxGridDBColumn *DBTVChave;
    TcxGridDBColumn *DBTVModelo;
    TcxGridDBColumn *DBTVEspecie;
    TcxGridDBColumn *DBTVSerie;
    TcxGridDBColumn *DBTVDocumento;
    TcxGridDBColumn *DBTVSituacao;
    TcxGridDBColumn *DBTVModo;
    TcxGridDBColumn *DBTVEmissao;
    TcxGridDBColumn *DBTVEmitente;
    TcxGridDBColumn *DBTVValorTotal;
    TcxGridDBColumn *DBTVPesoTotal;

    QFrame *pnlBotoesSelecao;
    QToolButton *b_SelecionarTodos;
    QToolButton *b_DesmarcarTodos;
    QToolButton *b_InverterSelecao;

    TQuery Q_Empresa;
    TQuery Q_Parametros;

    // The editor's part of the checks before a header is stored (the state
    // codes it reads from its own datasets); run first while it is showing.
    std::function<void()> OnAntesGravarEditor;

    // Ticks (1) or unticks (0) every listed manifest after a re-read.
    void SelecionarMDFes(int selecao);
    void InverterSelecao();

    // Header rules, for the editor and its dialogs.
    bool validaEmpresaEmitente();
    QString BuscaGTINProduto(int vCodigoEmpresa, int vCodigoProduto);
    // The checks before a header is stored, on MainTable's current row,
    // with the window's messages and focus rules; aborts when refused.
    void VerificaCabecalhoMDFe();
    void btnPesquisa(const QString &SQL, TDBEdit *DBEdit, bool ExecOnExit);
    // DBText: the field bound to the description label.
    void DBEditOnExit(const QString &tabela, const QString &campo, const QString &chave, const QString &criterio,
                      const QVariant &valor, TField *DBText, const QString &vSQL);
    void ApertaF3(int Key, QToolButton *btnPesquisa);

    // The font colour the cells of a row take for its "Situação" text.
    QColor CorSituacao(const QString &situacao) const;

    void FormCreate() override;
    void FormShow() override;
    void FormDestroy() override;

    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void B_LocalizaClick() override;
    virtual void B_eDocClick();
    virtual void b_emitenteClick();
    virtual void edtEmitenteExit();
    virtual void dblEmpresaCloseUp();
    virtual void btnMotoristaClick();
    virtual void edtMotoristaExit();
    virtual void btnVeiculoClick();
    virtual void edtVeiculoExit();
    virtual void btnMDFeClick();
    virtual void edtMDFeExit();
    virtual void ckbSituacaoClick();
    virtual void ckbPeriodoClick();
    virtual void b_SelecionarTodosClick();
    virtual void b_DesmarcarTodosClick();
    virtual void b_InverterSelecaoClick();
    virtual void grdMDFeDBTableView1DblClick();
    virtual void grdMDFeDBTableView1CustomDrawCell(TcxCustomDrawCell &cell);
    virtual void MainTableBeforeOpen();
    void MainTableAfterOpen() override;
    void MainTableAfterPost() override;
    virtual void MainTableAfterInsert();
    virtual void MainTableBeforePost();

protected:
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void retranslate();
    void montaFiltros();
    void montaGrade();
    void montaSql();
    void leParametrosEmpresa();
    void leSituacoes();
    void marcaLinhas(const std::function<int(int atual)> &selecao);
    void relerLista();
    QVariant empresaSelecionada() const;
    // Shows a refused header's text; the focus rule of the product checks.
    [[noreturn]] void recusa(const ERecusaCabecalhoMDFe &recusa);
    QWidget *edtProdutoPredominante() const;
    void liberaEditor();

    // Where the header checks read the registers while a whole list is ticked.
    TFontesCabecalhoMDFe *m_fontes = nullptr;
    TFontesCabecalhoMDFe m_fontesBanco;
    bool m_marcandoLote = false;
    // The editor runs on the current row: its posts are saves, not ticks.
    bool m_emEdicao = false;
    bool m_destruido = false;
    int m_campoSituacao = -1;
};

// The window Ex_F_MDFe made last; null once that window is gone.
extern TF_MDFe *F_MDFe;
