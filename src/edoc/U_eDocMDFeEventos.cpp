// Manifest cancellation, closure, driver event, e-mail, XML export,
// observations and mode change of the console.
#include "edoc/U_eDoc.h"

QString JustificativaCancelamento;
QString MotivoCancelamento;
int ReimprimeCancelamento = 0;
int RecepcaoFisicaCancelamento = 0;
int PedidoDestinoCancelamento = 0;
bool CancelamentoConfirmado = false;
QString TipoReimpressaoCancelamento;
QString RetornoCancelamento;

void TF_eDoc::criarComponentesMDFeEventos() {}

void TF_eDoc::cancelarFacade() {}
void TF_eDoc::verificaSelecaoCancelamentoMDFe(TQuery &) {}
void TF_eDoc::gerenciaCancelamentoMDFe(TQuery &) {}
void TF_eDoc::cancelarMDFe(double) {}

QString TF_eDoc::validaRetornoCancelamentoMDFe(const QString &, double)
{
    return {};
}

void TF_eDoc::dadosCancelamento(const QString &, const QString &, int, int, int, bool) {}

void TF_eDoc::encerrarFacade() {}
void TF_eDoc::gerenciaEncerramentoMDFe(TQuery &) {}
void TF_eDoc::encerrarMDFe(double) {}
void TF_eDoc::inserirCondutorMDFe() {}

QVariant TF_eDoc::pesquisarCondutor()
{
    return {};
}

void TF_eDoc::gravarCondutorMDFe(TDataSet &, double) {}

void TF_eDoc::reenviarEmailFacade() {}
void TF_eDoc::verificaSelecaoReenviarEmailMDFe(TQuery &) {}
void TF_eDoc::gerenciaReenvioEmailsMDFe(TQuery &) {}
void TF_eDoc::enviarEmailMDFe(const QString &, double, const QString &) {}
void TF_eDoc::verificaSelecaoExportaXMLMDFe(TQuery &) {}
void TF_eDoc::gerenciaExportacao(TQuery &, const QString &) {}
void TF_eDoc::exportarXmlMDFe(const QString &, const QString &) {}
void TF_eDoc::btnObservacaoMDFeClick() {}
void TF_eDoc::verificaSelecaoObservacoesMDFe(TQuery &) {}
void TF_eDoc::alterarModoFacade(int) {}
void TF_eDoc::alterarModoMDFe(const QString &) {}

bool TF_eDoc::documentoEmMDFeAtivo(double, double)
{
    return false;
}
