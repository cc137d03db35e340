#pragma once
// The filter dialog of the list windows ("Filtro"): one row per criterion
// (connector, field, operator, one or two values) over Q_Criterio; on OK
// the list query's WHERE section is rewritten with bound values, tried on
// QryTeste first, and the list reopened. A refused criterion shows its
// message and keeps the dialog open.
#include "framework/C_EntryGrid5.h"
#include "platform/DBCtrls.h"
#include "platform/DBGrids.h"
#include "platform/Forms.h"
#include "platform/core/TDataSource.h"
#include "platform/core/TQuery.h"

#include <QStringList>

class QLabel;
class QToolButton;

class TF_FiltroGlobal2 : public TForm
{
    Q_OBJECT

public:
    explicit TF_FiltroGlobal2(QWidget *owner = nullptr);
    ~TF_FiltroGlobal2() override;

    TToolBarStrip ToolBar;

    TCriterioDataSet Q_Criterio;
    TDataSource *DS_Criterio;
    TQuery QryTeste;

    // The main query's parameter values, saved before its SQL changes.
    TParams ParametersValues;
    // The name of the main query's first field: a new criterion's field.
    QString CampoDefault;
    // True when a filter was applied.
    bool OK = false;

    QToolButton *B_OK1;
    QToolButton *B_Cancela1;
    QLabel *Label1;  // "Critério de Seleção"
    QLabel *Label2;  // "Campo"
    QLabel *Label3;  // "Operador"
    QLabel *Label4;  // "Valor"
    // The criteria, one row each.
    TDBGrid *DBCtrlGrid1;
    // The navigator over the criteria: first, prior, next, last, insert,
    // delete, post, cancel.
    QWidget *DBNavigator1;
    // The current criterion's controls.
    TDBComboBox *DBComboBox3;          // CONECTOR
    TDBLookupComboBox *DBComboBox1;    // CAMPO (shows display names)
    TDBComboBox *DBComboBox2;          // OPERADOR
    TDBEdit *DBEdit1;                  // VALOR1
    TDBEdit *DBEdit2;                  // VALOR2

    // Filters MTable by the criteria the user confirms; Cancel leaves it as it was.
    void Filtro(TQuery &MTable);

    virtual void B_OK1Click();
    virtual void B_Cancela1Click();
    virtual void Q_CriterioAfterInsert();
    virtual void DBEdit1Click();
    virtual void DBEdit2Click();
    virtual void DBComboBox2Change();
    void FormKeyPress(QChar &key) override;

private:
    void aplicaSomenteLeitura();
    // Builds the criteria into the list query, tries them and reopens the
    // list; a refusal shows its message and leaves the list as it was.
    bool aplicaFiltro();

    TMemDataSet m_campos;
    TDataSource *m_dsCampos;
    TQuery *m_tabela = nullptr;  // the list query while Filtro shows the dialog
};
