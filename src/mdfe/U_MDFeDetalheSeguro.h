#pragma once
// The insurance dialog of the manifest editor: one insurance row of the
// editor's insurance dataset and its endorsements. Each endorsement is
// stored and committed as soon as it is posted or deleted, apart from the
// dialog's own save, and appends its number to the manifest's
// complementary information.
#include "framework/C_DetailGrid5.h"
#include "platform/DBCtrls.h"
#include "platform/DBGrids.h"
#include "platform/core/TDataSource.h"
#include "platform/core/TQuery.h"
#include "platform/core/TUpdateSQL.h"

#include <functional>

class QLabel;
class QToolButton;

class TF_MDFeDetalheSeguro : public TF_DetailGrid5
{
    Q_OBJECT

public:
    explicit TF_MDFeDetalheSeguro(QWidget *owner = nullptr);

    TDBLookupComboBox *lcbResponsavelSeguro;
    TDBEdit *edtSeguradora;
    TDBEdit *edtNumeroApolice;
    TDBEdit *DBEditcnpjresp;
    TDBEdit *DBEdit1;
    TDBGrid *GridAverbacao;
    QToolButton *SpeedButton4;
    QToolButton *SpeedButton3;
    TQuery Q_Responsavel;
    TDataSource DS_Responsavel;
    TQuery Q_Averbacao;
    TUpdateSQL Upd_Averbacao;
    TDataSource DS_Averbacao;

    // The editor's DS_mdfe_seguro (its Q_mdfe_seguro) and its header
    // dataset, whose INFORMACAO_COMPLEMENTAR the endorsements extend.
    void SetDataSource(TDataSource *seguro);
    void SetCabecalho(TDataSet *cabecalho);
    // The editor's write guard: raises when rows may not be written at once.
    std::function<void()> GuardaGravacao;

    void FormShow() override;
    void B_GravaClick() override;
    void SpeedButton4Click();
    void SpeedButton3Click();
    void Q_AverbacaoAfterInsert();
    void Q_AverbacaoBeforePost();
    void Q_AverbacaoAfterPost();
    void Q_AverbacaoAfterDelete();

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    void abrirAverbacoes();
    void gravarSeguroEmInsercao();
    void confirmarAverbacoes();
    TQuery *seguro() const;
    TDataSource *m_seguro = nullptr;
    TDataSet *m_cabecalho = nullptr;
    QList<QLabel *> m_rotulos;
    QLabel *m_grupo;
};

extern TF_MDFeDetalheSeguro *F_MDFeDetalheSeguro;
