#pragma once
// The demo's stand-in of the suite's module that opens a window on chosen
// documents: the demo documents of the entry, and the button that hands the
// chosen ones over and opens the window as that module does (the console
// on one kind for the console's entries). The list is read again when the
// window closes.
#include "EntradasConsole.h"

#include <QDialog>
#include <QSqlDatabase>
#include <functional>

class QPushButton;
class QSqlQueryModel;
class QTableView;

// What the chooser lists and opens.
struct EscolhaDemo
{
    QString titulo;      // the window's title
    QString explicacao;  // the line above the list
    QString sql;         // the id first, then the columns a clerk chooses by
    bool varios = false; // several rows at once
    QString botao;       // the caption of the button that opens
    std::function<void(const QList<qlonglong> &ids)> abre;
};

// The console on the entry's kind.
EscolhaDemo EscolhaDaEntrada(EntradaConsole entrada);

class TEscolhaDocumentosDemo : public QDialog
{
public:
    TEscolhaDocumentosDemo(const EscolhaDemo &escolha, const QSqlDatabase &db, QWidget *parent = nullptr);
    TEscolhaDocumentosDemo(EntradaConsole entrada, const QSqlDatabase &db, QWidget *parent = nullptr);

    // The ids of the chosen rows, in the list's order.
    QList<qlonglong> escolhidos() const;
    void abrir();
    void reler();

    QTableView *grdDocumentos = nullptr;
    QPushButton *btnAbrir = nullptr;
    QPushButton *btnSair = nullptr;

private:
    EscolhaDemo m_escolha;
    QSqlDatabase m_db;
    QSqlQueryModel *m_modelo = nullptr;
};
