// Printing, preview and XML export of the console's documents through the
// e-document manager.
#include "edoc/U_eDoc.h"

void TF_eDoc::criarComponentesImpressao() {}

void TF_eDoc::imprimeFacade() {}
void TF_eDoc::previewFacade() {}
void TF_eDoc::previewMDFe() {}
void TF_eDoc::previewCTe() {}
void TF_eDoc::previewNFe() {}
void TF_eDoc::previewNFSe() {}
void TF_eDoc::gerenciarNotaDestinada() {}

QString TF_eDoc::impressoraUsuario()
{
    return {};
}

void TF_eDoc::configurarImpressaoUnidadeTributada() {}
void TF_eDoc::exportarXmlFacade() {}
void TF_eDoc::verificaSelecaoExportaXMLCTe(TQuery &) {}
void TF_eDoc::verificaSelecaoExportaXml(TQuery &) {}
