#pragma once
// The manifest editor: the list's current header row, edited in place
// through the data-aware controls of this window (bound to the list's
// header dataset), and the manifest's child rows in datasets of its own.
// The list creates it once into F_MDFeDetalhe and opens it with the base
// operations. Child rows the editor writes itself go to the database at
// once; before a child operation that needs a stored header, the header is
// saved first. Nothing is written at once while the editor is read-only
// (no update right) or the manifest is released.
#include "framework/C_DetailGrid5.h"
#include "platform/DBCtrls.h"
#include "platform/core/TDataSource.h"
#include "platform/core/TQuery.h"
#include "platform/core/TUpdateSQL.h"

#include <functional>
#include <optional>

class QGroupBox;
class QLabel;
class QTabBar;
class QTabWidget;
class TF_MDFeDetalheLacre;
class TF_MDFeDetalheMotorista;

class TF_MDFeDetalhe : public TF_DetailGrid5
{
    Q_OBJECT

public:
    explicit TF_MDFeDetalhe(QWidget *owner = nullptr);
    ~TF_MDFeDetalhe() override;

    QString MASK_CNPJ;
    QString MASK_CPF;
    double veiculoOld = 0;
    double ultimoMunicipio = 0;

    // The header controls' source: the list's header dataset (MainTable).
    TDataSource *DS_MainTable;
    // The issuer code of the list's filter; the list's edit by default.
    std::function<double()> CodigoEmitenteLista;

    QToolButton *b_Fechar;

    // Top panel
    QWidget *pnlPrincipal;
    QWidget *pnlCabecalho;
    TDBEdit *dbeEmpresa;
    TDBEdit *edtEmitente;
    QToolButton *btnPesquisaEntidade;
    TDBEdit *dbtEmitenteNome;
    TDBEdit *dbtEmitenteCNPJ;
    TDBEdit *dbtEmitenteIE;
    TDBEdit *dbtEmitenteCEP;
    TDBEdit *dbtEmitenteEndereco;
    TDBEdit *dbtEmitenteNumero;
    TDBEdit *dbtEmitenteBairro;
    TDBEdit *dbtEmitenteCidade;
    TDBEdit *dbtEmitenteUF;
    TDBEdit *dbtEmitentePais;
    TDBEdit *dbeChaveAcesso;
    TDBEdit *edtCodigoCategoria;
    QToolButton *btnPesquisaCategoria;
    TDBEdit *dbtCategoria;

    QTabWidget *pgcMDFe;
    QWidget *tabDados;
    QWidget *tabDocumentos;
    QWidget *tabTransporte;
    QWidget *tabTotais;
    QWidget *tabObservacoes;

    // Page "Dados"
    TDBEdit *dbeSerie;
    TDBEdit *dbeNumero;
    TcxDBDateEdit *dtpDataEmissao;
    TDBLookupComboBox *lcbModalidade;
    TDBEdit *dbeFormaEmissao;
    TcxDBDateEdit *dtpDataSaida;
    TDBLookupComboBox *lcbTipoEmitente;
    TDBLookupComboBox *lcbUFFinal;
    TDBLookupComboBox *lcbTipoTransportador;
    TDBEdit *edtCEPFinal;
    QToolButton *btnCEPFinal;
    TDBLookupComboBox *lcbTipoCarga;
    TDBEdit *edtProdutoPredominante;
    QToolButton *btnProdutoPredominante;
    TDBEdit *edtDescricaoProduto;
    TDBEdit *edtClassificacaoFiscal;
    QToolButton *btnClassificacaoFiscal;
    TDBEdit *dbtClassificacaoFiscal;
    TDBEdit *dbtNCM;
    TDBEdit *edtGTIN;
    QWidget *pnlCarregamento;
    TDBLookupComboBox *lcbUFInicial;
    TDBEdit *edtCEPInicial;
    QToolButton *btnCEP_INICIAL;

    // Page "Documentos"
    QTabBar *tbcDocumentos;
    TDBGrid *grdDocumentos;
    QToolButton *btnInserirDocumento;
    QToolButton *btnAlterarDocumento;
    QToolButton *btnExcluirDocumento;

    // Page "Transporte"
    QTabWidget *pgcTransporte;
    QWidget *tabVeiculo;
    QWidget *tabValePedagio;
    QWidget *tabPercurso;
    QWidget *tabContratante;
    QWidget *tabSeguro;
    QWidget *tabPagamentoFrete;
    TDBEdit *edtVeiculo[4];
    QToolButton *btnVeiculo[4];
    TDBEdit *dbtVeiculoNome[4];
    TDBEdit *dbtVeiculoPlaca[4];
    TDBEdit *dbtVeiculoRenavam[4];
    TDBEdit *dbtVeiculoProprietario[4];
    QLabel *lblPlaca[4];
    QLabel *lblRenavam[4];
    QLabel *lblProprietario[4];
    QLabel *lblRNTRCVeiculo;
    TDBEdit *edtRNTRC;
    QTabWidget *pgcVeiculo;
    QWidget *tabMotorista;
    QWidget *tabCIOT;
    TDBGrid *grdMotorista;
    QToolButton *btnInserirMot;
    QToolButton *btnAlterarMotorista;
    QToolButton *btnExcluiMot;
    TDBGrid *grdCiot;
    TDBGrid *grdValePedagio;
    QToolButton *btnInserirValePedagio;
    QToolButton *btnAlterarValePedagio;
    QToolButton *btnExcluirValePedagio;
    TDBGrid *grdPercurso;
    QToolButton *btnIncluiPercurso;
    QToolButton *btnExcluiPercurso;
    TDBGrid *grdContratante;
    TDBGrid *grdSeguro;
    TDBGrid *grdPagamentoFrete;

    // Page "Totais"
    TDBEdit *dbeTotalCTe;
    TDBEdit *dbeTotalCT;
    TDBEdit *dbeTotalNFe;
    TDBEdit *dbeTotalNF;
    TDBEdit *dbeValorMercadoria;
    TDBLookupComboBox *lcbUnidade;
    TDBEdit *dbePesoBruto;
    QGroupBox *grpLacres;
    TDBGrid *grdLacre;
    QToolButton *btnIncluiLacre;
    QToolButton *btnExcluiLacre;

    // Page "Observações"
    TDBMemo *mmoObservacoes;
    TDBMemo *mmoFisco;

    // Datasets
    TQuery Q_TipoEmitente, Q_Modalidade, Q_TipoTransportador, Q_UnidadeMedida;
    TQuery Q_UFInicial, Q_UFFinal, Q_TipoCarga;
    TQuery Q_Documentos, Q_Totais;
    TQuery Q_Motorista, Q_BuscaVeiculo;
    TQuery Q_ValePedagio, Q_mdfe_seguro, Q_Contratante, Q_MDfeCiot, Q_PagamentoFrete;
    TQuery Q_Lacre, Q_Percurso;
    TUpdateSQL Upd_Documentos, Upd_Motorista, Upd_ValePedagio, Upd_Seguro, Upd_Contratante, Upd_Ciot, Upd_Lacre,
        Upd_Percurso;
    TDataSource *ds_TipoEmitente, *ds_Modalidade, *ds_TipoTransportador, *ds_UnidadeMedida;
    TDataSource *ds_UFInicial, *ds_UFFinal, *ds_TipoCarga;
    TDataSource *ds_Documentos, *ds_Motorista, *ds_ValePedagio, *DS_mdfe_seguro, *ds_Contratante, *ds_Ciot,
        *ds_PagamentoFrete, *ds_Lacre, *ds_Percurso;

    // Whether child rows may be written at once now: not read-only and the
    // manifest open for typing. verificaGravacao aborts silently when not
    // (without exigeAberto only the read-only mode counts: the release's
    // return to typing).
    bool podeGravar() const;
    void verificaGravacao(bool exigeAberto = true) const;
    // Saves a header being inserted (or, unless only inserting, edited)
    // and puts it back into edit state, so child rows find it stored.
    void gravaCabecalhoAntes(bool somenteInserindo = false);
    // Stores a child dataset's pending rows in a transaction of their own.
    static void gravaImediato(TQuery &query);
    // Before-post step 1: the state codes of the chosen states.
    void atualizaCodigosUF();

    double GeraNumeroMdfe(double vEntidade, const QString &vSerie, const QString &vEspecie);
    QString veiculosInformados(int posicao) const;
    // Release and return, and its two checks.
    void fecharReabrirMDFe(const QString &Operacao, qlonglong id_mdfe);
    void validaContratante();
    void validaAverbacao();
    // The CT-e dialog's follow-up for a new row (U_MDFeDetalheImportaCTe.cpp).
    void importarDadosCTe();

    // Pages "Documentos" and "Totais" (U_MDFeDetalheDocumentos.cpp).
    // Called once from FormCreate, after the pages are built.
    void montaDocumentos();
    QToolButton *btnIncluirRomaneioViagem = nullptr;
    QLabel *lblSomaValorDocumentos = nullptr;
    QLabel *lblSomaPesoDocumentos = nullptr;
    void filtrarDocumentos(int aba);
    void btnInserirDocClick();
    void btnAlterarDocClick();
    void btnExcluirDocClick();
    void btnIncluirRomaneioViagemClick();
    void incluirRomaneioViagem(const QVariant &codigo);
    void excluirDocumentosRomaneio(const QVariant &romaneio);
    void excluirDocumentosViagem(const QVariant &idCteViagemPedido);
    void Q_DocumentosAfterInsert();
    void Q_DocumentosBeforePost();
    // Showing the page "Totais": counts always, value and weight while 0.
    void mostraTotais();
    // After an import or a group removal: the totals overwritten, the
    // header saved.
    void atualizarTotais();

    // Pages "Contratante", "CIOT", "Seguro", "Vale Pedágio" and the freight
    // payments (U_MDFeDetalheComercial.cpp). Called once from FormCreate.
    void montaComercial();
    QToolButton *btnIncluiContratante = nullptr;
    QToolButton *btnExcluiContratante = nullptr;
    QToolButton *btnIncluiCiot = nullptr;
    QToolButton *btnExcluiCiot = nullptr;
    QToolButton *btnIncluiSeguro = nullptr;
    QToolButton *btnAlteraSeguro = nullptr;
    QToolButton *btnExcluiSeguro = nullptr;
    QToolButton *B_AddPagFrete = nullptr;
    QToolButton *B_ModPagFrete = nullptr;
    QToolButton *B_ExcluiPagFrete = nullptr;
    TUpdateSQL Upd_PagamentoFrete;
    void btnIncluiContratanteClick();
    void btnExcluiContratanteClick();
    void btnIncluiCiotClick();
    void btnExcluiCiotClick();
    void btnInserirValePedagioClick();
    void btnAlterarValePedagioClick();
    void btnExcluirValePedagioClick();
    void btnIncluiSeguroClick();
    void btnAlteraSeguroClick();
    void btnExcluiSeguroClick();
    void B_AddPagFreteClick();
    void B_ModPagFreteClick();
    void B_ExcluiPagFreteClick();
    void Q_ContratanteAfterInsert();
    void Q_ContratanteBeforePost();
    void Q_MDfeCiotAfterInsert();
    void Q_mdfe_seguroAfterInsert();
    void Q_mdfe_seguroBeforePost();
    void Q_ValePedagioAfterInsert();
    void Q_PagamentoFreteBeforeOpen();
    void Q_PagamentoFreteAfterOpen();
    void Q_PagamentoFreteAfterInsert();
    void Q_PagamentoFreteBeforePost();
    void Q_PagamentoFreteBeforeDelete();
    void excluirDetalhesPagamentoFrete(qlonglong idPagamentoFrete);
    // The manifest's check queries (each a bound existence check).
    bool q_validaCiot(const QVariant &registro_ciot) const;
    std::optional<qlonglong> Q_ValidaSeguro(const QVariant &NUMERO_APOLICE) const;
    bool Q_ValidaAverbacao(qlonglong id_mdfe_seguro, const QVariant &NUMERO_AVERBACAO) const;
    bool q_validaContratante(const QVariant &cnpj, const QVariant &cpf, const QVariant &id_estrangeiro) const;
    // The close's check of the current contractor's contract (number and
    // value both or neither); false keeps the editor open on its page.
    bool contratoContratanteCompleto();
    // A page change posts a stored contractor row being altered.
    void postaContratanteAlterado();
    // The payment buttons by the manifest's state and the list's rows.
    void habilitaBotoesPagamento();
    // Frees the commercial dialogs (FormDestroy).
    void liberaComercial();
    // The insurance dialog's endorsements extend this header's
    // complementary information (also those the CT-e import adds).
    void ligaCabecalhoComercial();

    void FormCreate() override;
    void FormShow() override;
    void FormClose(TCloseAction &action) override;
    void FormDestroy() override;
    void Novo() override;
    void Altera() override;
    void Grava() override;
    void B_NovoClick() override;

    virtual void b_FecharClick();
    virtual void edtEmitenteExit();
    virtual void btnPesquisaEntidadeClick();
    virtual void edtCodigoCategoriaExit();
    virtual void btnPesquisaCategoriaClick();
    virtual void edtProdutoPredominanteExit();
    virtual void btnProdutoPredominanteClick();
    virtual void edtClassificacaoFiscalExit();
    virtual void btnClassificacaoFiscalClick();
    virtual void edtCEPInicialExit();
    virtual void edtCEPFinalExit();
    virtual void btnCEP_INICIALClick();
    virtual void btnCEPFinalClick();
    virtual void edtVeiculoEnter();
    virtual void edtVeiculoExit();
    virtual void edtVeiculoReboqueExit(int posicao);
    virtual void btnVeiculoClick(int posicao);
    virtual void btnInserirMotClick();
    virtual void btnAlterarMotoristaClick();
    virtual void btnExcluiMotClick();
    virtual void btnIncluiPercursoClick();
    virtual void btnExcluiPercursoClick();
    virtual void btnIncluiLacreClick();
    virtual void btnExcluiLacreClick();
    virtual void pgcMDFeChange();
    virtual void pgcTransporteChange();
    virtual void tbcDocumentosChange();
    virtual void Q_MotoristaAfterInsert();
    virtual void Q_MotoristaBeforePost();
    virtual void Q_LacreAfterInsert();

protected:
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void montaTela();
    void montaDados();
    void retranslate();
    void ligaCabecalho();
    // The postal codes' masks on the header's fields (again after every
    // reopening of the header).
    void aplicaMascaras();
    // A header text longer than what it may carry to the manager is
    // refused (its field named, the control focused, a silent abort).
    void exigeTextosNoLimite();
    void carregarEmitente(TDBEdit &edit);
    bool validaEmpresaEmitente();
    void atualizarSituacaoFechamento();
    void habilitarControles(QWidget *container, bool flag);
    void habilitarProdutoPredominante(bool flag);
    void pesquisa(const QString &sql, TDBEdit *edit, bool execOnExit, int campoPadrao = 2, int operador = 3);
    // The CEP search of one end of the route, narrowed to that end's UF when it has one.
    bool pesquisaCep(QToolButton *botao, const QString &campoUf, const QString &campoCep);
    void reabreFilhos();
    void reabre(TQuery &query);
    // A child-row button: does nothing while the button is disabled (or,
    // to alter or delete, while the dataset is empty); otherwise stores the
    // header first, runs the child dialog and reloads the rows it changed.
    enum class AcaoFilho { Inclui, Altera, Exclui };
    void editaFilho(QWidget *botao, TF_DetailGrid5 *dialogo, TQuery &query, AcaoFilho acao);
    void reabreDocumentos();
    void limpaVeiculo(int posicao);
    void mostraRotulosVeiculo(int posicao, bool visivel);
    void habilitaReboques(bool habilita);
    bool leVeiculo(const QVariant &codigo);
    void mostraVeiculo(int posicao);
    void trocaMotoristaDoVeiculo(const QVariant &codigo);
    void localizaCabecalho(const QVariant &id);
    void mensagem(const QString &texto, TMsgDlgType tipo);
    TField &campo(const QString &nome) const;
    QVariant valor(const QString &nome) const;
    void defineCampo(const QString &nome, const QVariant &valor);

    // State of the documents pages (U_MDFeDetalheDocumentos.cpp).
    void somaDocumentos();
    void aposExclusaoGrupo();
    // Asks `pergunta`, removes a romaneio's or trip's rows with `excluir`
    // (their count) and brings the totals and traction up to date.
    void excluirDocumentosGrupo(const QString &pergunta, const std::function<int()> &excluir);
    // The dialog of the rows of a document kind; nullptr for the kinds
    // without one.
    TF_DetailGrid5 *dialogoDocumento(int modeloTipo) const;
    // The three document dialogs made by montaDocumentos; from FormDestroy.
    void liberaDialogosDocumentos();

    // State of the commercial pages (U_MDFeDetalheComercial.cpp).
    // Writes the posted or deleted row of a typed-in-place list at once; a
    // failure drops the row's pending change and reloads the list.
    void gravaLinhaImediata(TQuery &query);
    void mostraPaginaContratante();
    void editaSeguro(QWidget *botao, AcaoFilho acao);
    void editaPagamento(QWidget *botao, AcaoFilho acao);
    // The row of `query` inserted, changed or deleted through `dialogo`.
    void aplicaAcaoFilho(TF_DetailGrid5 &dialogo, TQuery &query, AcaoFilho acao);

    bool m_somenteLeitura = false;
    bool m_veiculoAlterado = false;
    bool m_mostrando = false;
    // The number drawn by the issuer exit running now (cleared again when
    // the issuer is refused).
    bool m_numeroGerado = false;
};

extern TF_MDFeDetalhe *F_MDFeDetalhe;
