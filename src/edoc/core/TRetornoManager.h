#pragma once
// Records of the console's talk with the e-document manager.
#include <QString>

// One parsed answer of the manager for one document.
struct TRetornoManager
{
    double id_documento = 0;
    QString protocolo;
    QString chaveAcesso;
    QString digitoChaveAcesso;
    QString formaEmissao;       // character 35 of the key
    QString modeloDocumento;    // characters 21-22 of the key
    QString codigoRetorno;
    QString descricaoRetorno;
    QString situacao;           // D, P, A, C, G, E, or the manager's word
    QString descricaoSituacao;
    QString eMailEnviado;
    QString destinatariosEmail;
    QString descricaoFormaEmissao;
    QString dataCancelamento;   // "dd/mm/yyyy hh:mm:ss" as the manager writes it
    QString dataAutorizacao;
    QString numero_documento;
    QString serie_documento;
    QString protocoloCancelamento;
    QString xmlDestinatario;
    QString dataEncerramento;
    QString protocoloEncerramento;
    QString retorno_completo;
    bool EPEC = false;
};

// The emission mode of the visible tab.
struct TFormaEmissao
{
    short codigo = 1;
    QString descricao;
    QString MotivoContingencia;
};

// The console's tabs, as far as the manager's answers depend on them.
enum class TAbaEdoc { NFe, NFSe, CTe, Viagem, MDFe, Outra };
