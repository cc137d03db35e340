/*
 * Builds the toolbar of a consult window and re-sorts a grid when one of its column titles is
 * clicked. The sort lives in the query's own SQL text, so each click rewrites that text and runs
 * the query again.
 */
#include "framework/C_Consult_Form5.h"

#include "framework/core/SecoesSQL.h"
#include "platform/TCustomGridView.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TDataSource.h"
#include "platform/core/TQuery.h"

#include <QGuiApplication>
#include <QToolButton>

TF_Consult_Form5::TF_Consult_Form5(QWidget *owner) : TF_Single_Form5(owner)
{
    setObjectName(QStringLiteral("F_Consult_Form5"));
    B_Sair->setToolTip(tr("Fechar a janela"));
    B_Localiza = ToolBar.AddButton(QStringLiteral("B_Localiza"), tr("&Localizar"), tr("Localiza um registro"));
    b_detalhe = ToolBar.AddButton(QStringLiteral("b_detalhe"), tr("&Detalhes"), tr("Exibir detalhes do item selecionado"));
    b_imprime = ToolBar.AddButton(QStringLiteral("b_imprime"), tr("&Imprime"), tr("Imprimir os dados da consulta"));
    b_grafico = ToolBar.AddButton(QStringLiteral("b_grafico"), tr("&Gráfico"), tr("Exibir o gráfico da consulta"));
    ToolBar.SetButtonVisible(b_grafico, false);
    connect(B_Localiza, &QToolButton::clicked, this, Guard([this] { B_LocalizaClick(); }));
}

void TF_Consult_Form5::B_LocalizaClick() { SetActiveControl(nullptr); }

void TF_Consult_Form5::CliqueTitulo(TColumn &Column)
{
    // A column with no view, no data source or a dataset that is not a TQuery is left unsorted,
    // without an error.
    TDataSource *source = Column.View() ? Column.View()->DataSource() : nullptr;
    auto *query = source ? dynamic_cast<TQuery *>(source->DataSet()) : nullptr;
    if (!query)
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor puts the cursor back on every way out, also when Open raises.
    struct Restaura
    {
        ~Restaura() { QGuiApplication::restoreOverrideCursor(); }
    } restaura;
    QStringList sql = query->SQL.Lines();
    // Unlike the list base, a missing filter marker comes back only when there was no sort section either.
    const bool tinhaOrdem = !CortaSecaoOrdem(sql).isEmpty();
    // Added before the sort lines, so that the filter marker stays ahead of ORDER BY.
    if (!tinhaOrdem && UltimaLinhaMarcador(sql, kMarcadorWhere) < 0)
        sql << kMarcadorWhere;
    // No direction is given, so a second click on the same title sorts ascending again.
    sql << kMarcadorOrderBy << QStringLiteral("ORDER BY ") + IdentificadorSQL(Column.FieldName());
    query->Close();
    query->SQL.SetLines(sql);
    query->Open();
}
