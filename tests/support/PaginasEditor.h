#pragma once
// The manifest editor's pages, each shown in turn as a clerk reaches it:
// the transport's inner pages inside the transport page, the vehicle's
// inside the vehicle page.
#include "mdfe/U_MDFeDetalhe.h"

#include <QCoreApplication>
#include <QTabWidget>
#include <functional>

// Shows each page of the editor and calls `naPagina` with the page's tab
// title while it is shown.
inline void CadaPaginaDoEditor(TF_MDFeDetalhe &editor, const std::function<void(const QString &)> &naPagina)
{
    for (QTabWidget *paginas : {editor.pgcMDFe, editor.pgcTransporte, editor.pgcVeiculo}) {
        for (int i = 0; i < paginas->count(); ++i) {
            if (paginas == editor.pgcTransporte || paginas == editor.pgcVeiculo)
                editor.pgcMDFe->setCurrentWidget(editor.tabTransporte);
            if (paginas == editor.pgcVeiculo)
                editor.pgcTransporte->setCurrentWidget(editor.tabVeiculo);
            paginas->setCurrentIndex(i);
            QCoreApplication::processEvents();
            naPagina(paginas->tabText(i));
        }
    }
}
