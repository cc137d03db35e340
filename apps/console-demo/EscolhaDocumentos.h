#pragma once
// The demo's stand-in of the suite's module that opens the console on one
// kind: the demo documents of the entry, and "Abrir console", which hands
// the chosen ones over and opens the console as that module does. The
// list is read again when the console closes.
#include "EntradasConsole.h"

#include <QDialog>
#include <QSqlDatabase>

class QPushButton;
class QSqlQueryModel;
class QTableView;

class TEscolhaDocumentosDemo : public QDialog
{
public:
    TEscolhaDocumentosDemo(EntradaConsole entrada, const QSqlDatabase &db, QWidget *parent = nullptr);

    // The ids of the chosen rows, in the list's order.
    QList<qlonglong> escolhidos() const;
    void abrirConsole();
    void reler();

    QTableView *grdDocumentos = nullptr;
    QPushButton *btnAbrirConsole = nullptr;
    QPushButton *btnSair = nullptr;

private:
    EntradaConsole m_entrada;
    QSqlDatabase m_db;
    QSqlQueryModel *m_modelo = nullptr;
};
