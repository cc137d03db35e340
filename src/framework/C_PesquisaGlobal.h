#pragma once
// The oldest generation of the lookup dialog: the caller fills Query (a
// statement with the text parameter WordSearch), ResultField and WordSearch
// before Open; the chosen row's fields stay readable with GetResults. One
// global instance lives from load to LibExit.
#include "platform/Forms.h"

#include <QVariant>
#include <memory>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QRadioButton;
class QToolButton;
class TDBGrid;
class TDataSource;
class TGridColumn;
class TQuery;

class TF_PesquisaGlobal : public TForm
{
    Q_OBJECT

public:
    explicit TF_PesquisaGlobal(QWidget *parent = nullptr);
    ~TF_PesquisaGlobal() override;

    // The value of field ResultField (1-based) of the chosen row; Null when cancelled.
    QVariant Open();
    // A field of the chosen row, 1-based; Null outside the row.
    QVariant GetResults(int index) const;

    std::unique_ptr<TQuery> Query;
    std::unique_ptr<TDataSource> DataSource1;
    int ResultField = 1;
    bool WordSearch = false;
    QVariantList Results;

    QFrame *Panel1;
    QLabel *Label1;
    QLineEdit *Word_Search;
    QRadioButton *RadioConteudo;
    QRadioButton *RadioIniciado;
    QRadioButton *RadioFinalizado;
    TDBGrid *DBGrid1;
    QToolButton *B_OK;
    QToolButton *B_Cancela;
    QToolButton *B_Pesquisa;
    QMenu *PopupMenu1;
    QAction *Pesquisar1;

    void FormShow() override;
    virtual void B_OKClick();
    virtual void B_CancelaClick();
    virtual void B_PesquisaClick();
    virtual void DBGrid1TitleClick(TGridColumn &column);
    virtual void DBGrid1DblClick();

    // The value of the parameter WordSearch for the text and the chosen mode.
    QString ValorWordSearch() const;
    // The statement sorted by the column, ascending, or descending when the
    // ascending clause of that column is already there.
    static QString OrdenaPor(const QString &sql, const QString &campo);

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    void defineParametro();
};

extern TF_PesquisaGlobal *F_PesquisaGlobal;
