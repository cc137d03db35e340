#pragma once
// What the two newer lookup dialogs share: the search panel over the
// wrapped statement, the read-only grid whose titles sort, and the OK and
// Cancel buttons. Each generation says in its constructor how it differs
// (operator order, search button, the row identifier, closing on one hit).
#include "framework/core/PesquisaSQL.h"
#include "platform/Forms.h"

#include <QVariant>
#include <memory>

class QAction;
class QComboBox;
class QFrame;
class QLineEdit;
class QMenu;
class QRadioButton;
class QToolButton;
class TDBGrid;
class TDataSource;
class TGridColumn;
class TQuery;

class TPesquisaGlobalBase : public TForm
{
    Q_OBJECT

public:
    // The generation's texts are its Portuguese texts (QT_TR_NOOP in the
    // generation's class), translated in the generation's context: the
    // global dialogs are made at load, before the host names a language,
    // and follow it through LanguageChange.
    struct Geracao
    {
        QStringList operadores;
        QString botaoPesquisa;             // object name of the search button
        const char *contexto = nullptr;    // the generation's class, context of its texts
        const char *legendaPesquisa = "";  // the search button's caption
        const char *dicaPesquisa = "";     // its hint
        const char *itemPesquisaForm = ""; // the search item of the form's menu
        const char *itemPesquisaEdit = ""; // the search item of the edit's menu
        bool ocultaRowId = false;      // hides the row identifier and leaves it out of the search list
        bool fechaComUmaLinha = false; // one row found chooses it
        bool pesquisaExigeTexto = false;
    };

    TPesquisaGlobalBase(const QString &nome, Geracao geracao, QWidget *parent);
    ~TPesquisaGlobalBase() override;

    // The predicate for one operator; valor is the SQL expression of the
    // value (the search binds the typed text, it never enters the SQL).
    QString Predicado(const QString &operador, const QString &valor) const;
    // The operators as the statement writes them; the list shows each in
    // the clerk's language and keeps it as the item's data.
    const QStringList &Operadores() const { return m_geracao.operadores; }
    // The operator chosen, as the statement writes it.
    QString OperadorEscolhido() const;

    QFrame *Panel1;
    QLineEdit *Word_Search;
    QComboBox *ComboBox1;
    QComboBox *ComboBox2;
    QRadioButton *RadioMaiuscula;
    QRadioButton *RadioMinuscula;
    QRadioButton *RadioIdentico;
    TDBGrid *DBGrid1;
    QToolButton *B_OK;
    QToolButton *B_Cancela;
    QToolButton *B_Tabela;
    std::unique_ptr<TQuery> Query;
    std::unique_ptr<TDataSource> DataSource1;
    QMenu *PopupMenu1;
    QAction *Localizar1;
    QAction *OK1;
    QAction *Cancela1;
    QMenu *PopupMenu2;
    QAction *Localizar2;

    // Kept from the oldest generation; the arguments of Open replace them.
    int ResultField = 0;
    bool WordSearch = false;
    QString TableForm;

    virtual void B_OKClick();
    virtual void B_CancelaClick();
    // The search: the filter line over the chosen column, then the reopen.
    virtual void Pesquisa();
    virtual void DBGrid1TitleClick(TGridColumn &column);
    virtual void DBGrid1DblClick();
    virtual void Word_SearchChange();
    virtual void Localizar2Click();
    void FormShow() override;

protected:
    void changeEvent(QEvent *event) override;
    // The run shared by both generations' Open.
    QVariant abre(const QStringList &sql, int resultField, int defaultField, int defaultOperator, pgStyle style,
                  const QVariantMap &binds);
    QToolButton *botaoPesquisa() const { return m_botaoPesquisa; }
    bool focoPesquisa() const { return m_focoPesquisa; }

private:
    void retranslate();
    void reabre();
    void ocultaRowId();
    TCaixaPesquisa caixa() const;

    Geracao m_geracao;
    QToolButton *m_botaoPesquisa;
    bool m_focoPesquisa = false;
};
