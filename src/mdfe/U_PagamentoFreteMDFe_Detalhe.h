#pragma once
// The freight payment dialog of the manifest editor: one row of the
// editor's payment dataset with its components and, for a term payment,
// its instalments. Components and instalments are stored by their own
// dialogs as soon as those save; the dialog keeps the bank data and the
// payment institution's CNPJ apart and will not close until the stored
// children add up to the contract value.
#include "framework/C_DetailGrid5.h"
#include "platform/DBCtrls.h"
#include "platform/cxGridDBTableView.h"
#include "platform/core/TDataSource.h"
#include "platform/core/TQuery.h"
#include "platform/core/TUpdateSQL.h"

#include <functional>

class QDateTime;

class QLabel;
class QTabWidget;
class QToolButton;

class TF_PagamentoFreteMDFe_Detalhe : public TF_DetailGrid5
{
    Q_OBJECT

public:
    explicit TF_PagamentoFreteMDFe_Detalhe(QWidget *owner = nullptr);

    TDBEdit *DBEResponsavel;
    QToolButton *B_Entidade;
    TDBEdit *DBTEntidade;
    TDBLookupComboBox *DBLK_TipoPagamento;
    TDBEdit *DBEValorFrete;
    TDBEdit *DBECNPJ;
    TDBEdit *DBEBanco;
    QToolButton *B_Banco;
    TDBEdit *DBT_Banco;
    TDBEdit *DBEAgencia;
    TDBEdit *DBEDigito;
    TDBEdit *DBEChavePix;
    TDBEdit *DBEValorContrato;
    TDBEdit *DBEVALORADIANTAMENTO;
    TDBCheckBox *DBCHK_TranspAltoDesempenho;
    TDBCheckBox *DBCkB_AntecipaAdiantamento;
    TDBLookupComboBox *DBLookupComboBox1;

    QTabWidget *PGC_Informacoes;
    QWidget *TBS_Componentes;
    QWidget *TBS_PagamentoPrazo;
    TcxGridDBTableView *CXG_ComponentesDBTV;
    TcxGridDBTableView *CXG_PagamentoDBTV;
    QToolButton *B_AddCompPag;
    QToolButton *B_ModPagFrete;
    QToolButton *B_ExcluiPagFrete;
    QToolButton *B_AddInfoPrazo;
    QToolButton *B_ModPagPrazo;
    QToolButton *B_ExcluiPagPrazo;

    TQuery Q_TipoPagamento;
    TDataSource DS_TipoPagamento;
    TQuery QR_AntecipacaoParcela;
    TDataSource DS_AntecipacaoParcela;
    TQuery Q_ComponentesPagFrete;
    TUpdateSQL Upd_ComponentesPagFrete;
    TDataSource DS_ComponentesPagFrete;
    TQuery Q_InformacoesPagPrazo;
    TUpdateSQL Upd_InformacoesPagPrazo;
    TDataSource DS_InformacoesPagPrazo;

    // The editor's payment data source (its Q_PagamentoFrete); the dialog's
    // main dataset.
    void SetDataSource(TDataSource *pagamento);
    // The editor's write guard: raises (silently) when rows may not be
    // written at once; then no component or instalment is added, changed
    // or deleted, and the switch to cash deletes none.
    std::function<void()> GuardaGravacao;

    void FormCreate() override;
    void FormShow() override;
    void FormClose(TCloseAction &action) override;

    void B_AddCompPagClick();
    void B_AddInfoPrazoClick();
    void B_BancoClick();
    void B_EntidadeClick();
    void B_ExcluiPagFreteClick();
    void B_ExcluiPagPrazoClick();
    void B_ModPagFreteClick();
    void B_ModPagPrazoClick();
    void CXG_ComponentesDBTVCellDblClick();
    void CXG_PagamentoDBTVCellDblClick();
    void DBEAgenciaExit();
    void DBEBancoExit();
    void DBECNPJExit();
    void DBEDigitoExit();
    void DBEResponsavelExit();
    void DBEVALORADIANTAMENTOExit();
    void DBLK_TipoPagamentoCloseUp();

    void Q_ComponentesPagFreteAfterInsert();
    void Q_ComponentesPagFreteAfterOpen();
    void Q_ComponentesPagFreteBeforeOpen();
    void Q_ComponentesPagFreteBeforePost();
    void Q_InformacoesPagPrazoAfterInsert();
    void Q_InformacoesPagPrazoAfterOpen();
    void Q_InformacoesPagPrazoBeforeOpen();
    void Q_InformacoesPagPrazoBeforePost();

protected:
    void changeEvent(QEvent *event) override;

private:
    void habilitarCNPJIPEF(bool on);
    void habilitarDadosBancarios(bool on);
    void habilitarAntecipacaoAdiantamento(bool on);
    bool possuiParcelas(double idPagamento, double tipoPagamento);
    bool validarValorComponentes(double idPagamento, double valorContrato);
    bool validarValorParcelas(double idPagamento, double tipoPagamento, double valorContrato, double valorAdiantamento);
    bool validarVencimentoParcela(double idPagamento, double idParcela, const QDateTime &vencimento);

    void retranslate();
    TQuery *pagamento() const;
    QVariant valor(const char *campo) const;
    double numero(const char *campo, double seNulo) const;
    double idPagamento() const { return numero("ID_MDFE_PAGAMENTO_FRETE", 0); }
    // Writes a field of the payment row while it is being edited or inserted.
    void defineCampo(const char *campo, const QVariant &valor);
    void habilitar(TDBEdit *edit, bool on);
    void mostrarTipo();
    void agenciaOuDigitoSaiu(TDBEdit *edit);
    bool pesquisa(const QString &sql, const QString &campo);
    void passaGuarda();
    void gravarPagamentoAntes();
    void excluirParcelas();
    // One child dialog per add, change or delete; the child dataset is read
    // again afterwards and the dialog freed also after a failure.
    template<class T>
    void abrirFilho(T *&global, TDataSource &fonte, const std::function<void(TF_DetailGrid5 &)> &operacao);
    TDataSource *m_pagamento = nullptr;
    QList<QLabel *> m_rotulos;
};

extern TF_PagamentoFreteMDFe_Detalhe *F_PagamentoFreteMDFe_Detalhe;
