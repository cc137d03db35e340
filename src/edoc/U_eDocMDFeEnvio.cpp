// Manifest send, TX2 content, status writers and resolve of the console.
#include "edoc/U_eDoc.h"

void TF_eDoc::criarComponentesMDFeEnvio() {}

void TF_eDoc::enviarMDFeFacade(TQuery &) {}

bool TF_eDoc::validarSelecaoMDFe(const QString &)
{
    return false;
}

TRetornoManager TF_eDoc::enviarLoteMDFe(TQuery &)
{
    return {};
}

TRetornoManager TF_eDoc::consultarMDFe(const QString &, double)
{
    return {};
}

void TF_eDoc::aplicarRetornoMDFe(const TRetornoManager &, bool) {}
void TF_eDoc::gravarXMLMDFe(const TRetornoManager &) {}
void TF_eDoc::setarFormaEmissaoMDFe(TMDFe &) {}
void TF_eDoc::setarSituacaoMDFeProcessamento(double) {}
void TF_eDoc::gravarArquivoTX2MDFe(TMDFe &) {}
void TF_eDoc::setarSituacaoMDFeAutorizada(const TRetornoManager &) {}
void TF_eDoc::setarSituacaoMDFeEncerrada(const TRetornoManager &) {}
void TF_eDoc::setarSituacaoMDFeCancelado(double, const QString &) {}
void TF_eDoc::setarSituacaoMDFeDenegado(double) {}
void TF_eDoc::setarSituacaoMDFeDigitacao(double) {}

QString TF_eDoc::consultarXMLCancelamentoMDFe(const QString &)
{
    return {};
}

void TF_eDoc::descartarMDFe(const QString &) {}
void TF_eDoc::exibirRetornoMDFe(const TRetornoManager &) {}
void TF_eDoc::remarcarSelecaoMDFe(TQuery &) {}
void TF_eDoc::Registra_Log_Retorno(const QString &, const QString &, const QString &) {}

void TF_eDoc::gerarMDFe(TMDFe &, const QString &) {}

QDateTime TF_eDoc::dataVigenciaNotaTecnicaMDFe(TMDFe &, const QString &, const QString &)
{
    return {};
}

void TF_eDoc::gerarMunicipiosCarregamentoMDFe(TMDFe &) {}
void TF_eDoc::gerarPercursoMDFe(TMDFe &) {}
void TF_eDoc::gerarMunicipiosDescargaMDFe(TMDFe &) {}
void TF_eDoc::gerarDocumentosCTeMDFe(TMDFe &) {}
void TF_eDoc::gerarDocumentosCTMDFe(TMDFe &) {}
void TF_eDoc::gerarDocumentosNFeMDFe(TMDFe &) {}
void TF_eDoc::gerarDocumentosNFMDFe(TMDFe &) {}
void TF_eDoc::gerarLacresMDFe(TMDFe &) {}
void TF_eDoc::gerarModalRodoviarioMDFe(TMDFe &) {}
void TF_eDoc::gerarCIOTMDFe(TMDFe &) {}
void TF_eDoc::gerarCondutoresMDFe(TMDFe &) {}
void TF_eDoc::gerarReboquesMDFe(TMDFe &) {}
void TF_eDoc::gerarValesPedagioMDFe(TMDFe &) {}
void TF_eDoc::gerarContratantesMDFe(TMDFe &) {}
void TF_eDoc::gerarSegurosMDFe(TMDFe &) {}
void TF_eDoc::gerarPagamentoFreteMDFe(TMDFe &) {}
void TF_eDoc::gerarComponentesPagamentoMDFe(TMDFe &) {}
void TF_eDoc::gerarPrazosPagamentoMDFe(TMDFe &) {}

void TF_eDoc::resolverMDFeFacade(TQuery &) {}

TRetornoManager TF_eDoc::resolverMDFe(double, const QString &)
{
    return {};
}
