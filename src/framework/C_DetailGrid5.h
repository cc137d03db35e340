#pragma once
// The base of every modal record editor. A list window hands it its main
// query, which works with cached updates, and asks it to create, change,
// delete or only show the current record; the record is edited in place.
// Saving posts, applies the cached update inside a transaction, calls the
// OnCommit hook inside that transaction and commits, or rolls everything
// back and returns the record to edit state. Without the update right the
// editor runs read-only: its buttons, menu items and grids are disabled
// and their former states kept, so the next NovoRegistro restores them.
#include "platform/DBGrids.h"
#include "platform/Forms.h"
#include "platform/core/TQuery.h"

#include <QPointer>
#include <QVector>
#include <functional>

class QAction;
class QMenu;
class QToolButton;

// One saved control state of the read-only mode.
struct TSavedObject
{
    QPointer<QObject> SavedObject;
    QString SavedClass;  // "TSpeedButton", "TMenuItem" or "TDBGrid"
    bool Enabled = true;
    bool ReadOnly = false;
    // Entry 0 only: the form's own show handler was attached.
    bool OnShow = false;
};

// Entry 0 holds the form's show handler, entries 1 onward the controls;
// there is no fixed bound.
using TSavedObjects = QVector<TSavedObject>;

class TF_DetailGrid5 : public TForm
{
    Q_OBJECT

public:
    explicit TF_DetailGrid5(QWidget *owner = nullptr);
    ~TF_DetailGrid5() override;

    TToolBarStrip ToolBar;

    // The caller's list query, set by each public operation.
    TQuery *MainTable = nullptr;
    TSavedObjects SavedObjects;
    int SavedObjectsCount = 0;
    bool SaveObjectsNow = false;
    QPointer<QWidget> FirstTabField;

    // Called inside the transaction: 0 after a save, 1 after a delete.
    std::function<void(int)> OnCommit;
    // Not called by the base.
    std::function<void()> OnCancel;

    // Rights (true = not allowed), read by each public operation.
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    int ButtonResult = 0;
    QString LogKaldo;

    QToolButton *B_Novo;
    QToolButton *B_Grava;
    QToolButton *B_Sair;

    QMenu *PopupMenu1;
    QAction *Novo1;
    QAction *Grava1;
    QAction *Sair1;

    // The context menu of detail grids; descendants bind its items and
    // attach it to their grids with UsePopupMenu2.
    QMenu *PopupMenu2;
    QAction *Adiciona1;
    QAction *Modifica1;
    QAction *Exclui1;
    void UsePopupMenu2(QWidget &grid);

    // "IDS_0" and "IDS_1" of siLang_F_DetailGrid5.
    static QString IDS_0();
    static QString IDS_1();

    // Inserts a record in MTable and edits it modally.
    void NovoRegistro(TQuery &MTable);
    // Edits the current record of MTable modally (read-only without the
    // update right).
    void AlteraRegistro(TQuery &MTable);
    // Deletes the current record, asking first when Pergunta is true;
    // otherwise Retorno is the caller's answer (6 = yes).
    void ExcluiRegistro(TQuery &MTable, bool Pergunta, int Retorno = 0);
    // Shows the current record without saving.
    void ConsultaRegistro(TQuery &MTable);

    virtual void Novo();
    virtual void Altera();
    virtual void Grava();
    virtual void Cancela();
    // Runs the focused data-aware edit's exit handler once, with its text
    // written into the field.
    void ExecutaOnExit();
    // Writes the focused data-aware edit's text into its field without its
    // exit handler; false when the text does not read as the field's value.
    bool EscreveCampoEmEdicao();
    // Writes every edit's pending text into the row; raises when a field
    // refuses it.
    void EscreveEdicoes();
    // Sort a detail grid by a column.
    void CliqueTitulo(TColumn &Column);

    void FormCreate() override;
    void FormShow() override;
    void FormActivate() override;
    void FormClose(TCloseAction &action) override;
    void FormKeyPress(QChar &key) override;

    virtual void B_NovoClick();
    virtual void B_GravaClick();
    virtual void B_SairClick();
    virtual void Novo1Click();
    virtual void Grava1Click();
    virtual void Sair1Click();

protected:
    // The rights of the session's user into NO_Insert, NO_Update, NO_Delete.
    void LeDireitos();
    // Notes what the record shows once the show handler ran (also after
    // "&Novo" shows the next record).
    void showEvent(QShowEvent *event) override;
    void NotaRegistroMostrado();
    // Whether a field differs from what the window showed: what the window
    // refreshed itself while showing (a description read again, the code
    // the list's filter fixes) is no change of the user's.
    bool AlteradoDesdeQueMostrou() const;

private:
    void restauraEstados();
    void aplicaDireitoInsercao();
    void terminaEdicao();
    void entraSomenteLeitura();

    bool m_novoBloqueado = false;
    bool m_novoAntes = true;
    bool m_novo1Antes = true;
    // The fields' texts as the window showed them; empty until shown.
    QStringList m_mostrado;
};
