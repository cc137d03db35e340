#pragma once
// The base of every list window: the toolbar (new, change, delete, find,
// filter, print, close) and its context menu, the main query MainTable in
// a grid the descendant lays out, the user's rights read when the window
// shows, the criteria filter (TF_FiltroGlobal2) that rewrites the WHERE
// section and the title click that rewrites the ORDER BY section.
//
// Descendants write MainTable's SQL with the two section markers, bind
// B_NovoClick, B_AlteraClick and B_ExcluiClick, call CliqueTitulo or
// CliqueTituloCxGrid from their grid's title click, and set Grid, cxGridTV
// or cxGridBandTV to the grid the printed list shows.
#include "framework/core/FiltroCriterios.h"
#include "platform/DBGrids.h"
#include "platform/Forms.h"
#include "platform/cxGridDBTableView.h"
#include "platform/core/TDataSource.h"
#include "platform/core/TQuery.h"
#include "platform/core/TUpdateSQL.h"

#include <QStringList>

class QAction;
class QMenu;
class QToolButton;
class TF_FiltroGlobal2;

class TF_EntryGrid5 : public TForm
{
    Q_OBJECT

public:
    explicit TF_EntryGrid5(QWidget *owner = nullptr);
    ~TF_EntryGrid5() override;

    TToolBarStrip ToolBar;

    TQuery MainTable;
    TUpdateSQL UPD_MainTable;
    TDataSource *DS_MainTable;
    TCriterioDataSet Q_Criterio_Filtro2;

    QToolButton *B_Novo;
    QToolButton *B_Altera;
    QToolButton *B_Exclui;
    QToolButton *B_Localiza;
    QToolButton *B_Pesquisa_Principal;  // hidden
    QToolButton *B_Filtro;
    QToolButton *B_Print;
    QToolButton *B_Sair;

    QMenu *PopupMenu1;
    QAction *Novo1;
    QAction *Altera1;
    QAction *Exclui1;
    QAction *Filtro1;
    QAction *Imprime1;
    QAction *Sair1;

    // Rights read when the window shows (true = not allowed).
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;

    // The grid the printed list shows; the first one set wins.
    TDBGrid *Grid = nullptr;
    TcxGridDBTableView *cxGridTV = nullptr;
    TcxGridDBBandedTableView *cxGridBandTV = nullptr;

    // Kept for descendants; the base does not use them.
    QObject *Report = nullptr;
    QStringList ReportFields;
    QString Log_Kaldo;

    // The filter dialog while it is open.
    TF_FiltroGlobal2 *F_FiltroGlobal2 = nullptr;

    // Whether a toolbar button is shown (its toolbar action's visibility, so
    // it holds also while the window itself is hidden).
    bool ButtonVisible(const QToolButton *button) const { return ToolBar.ButtonVisible(button); }
    void SetButtonVisible(QToolButton *button, bool visible) { ToolBar.SetButtonVisible(button, visible); }

    // The title "IDS_0" of siLang_F_EntryGrid5 ("Listagem ").
    static QString IDS_0();

    void FormCreate() override;
    void FormShow() override;
    void FormClose(TCloseAction &action) override;
    void FormDestroy() override;
    void FormKeyPress(QChar &key) override;

    virtual void B_NovoClick() {}
    virtual void B_AlteraClick() {}
    virtual void B_ExcluiClick() {}
    virtual void B_LocalizaClick();
    virtual void B_Pesquisa_PrincipalClick() {}
    virtual void B_FiltroClick();
    // The printed list of the grid set by the descendant.
    virtual void B_PrintClick();
    virtual void B_SairClick();

    virtual void Novo1Click();
    virtual void Altera1Click();
    virtual void Exclui1Click();
    virtual void Filtro1Click();
    virtual void Imprime1Click();
    virtual void Sair1Click();

    virtual void MainTableAfterOpen();
    virtual void MainTableAfterPost();
    virtual void MainTableAfterDelete();

    // Sort by a classic grid column (always ascending).
    void CliqueTitulo(TColumn &Column);
    // Sort by the view's focused column, alternating ascending and descending.
    void CliqueTituloCxGrid(TcxGridDBTableView &pGrid, TcxCustomGridColumn *Column);
    // Toolbar and menu states from the rights and whether the list has rows.
    void Ativa_Desativa_Botoes();

    // Reads the three rights of the session's user (kaldo_pkg_kaldo).
    static void LeDireitos(bool &noInsert, bool &noUpdate, bool &noDelete);
};
