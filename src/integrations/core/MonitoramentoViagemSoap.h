#pragma once
// The load list's trip at the SOAP trip-monitoring service (layout "R" of
// kaldo_ven.parametros): the export and its cancellation as the console's
// follow-ups call them, with the outcome recorded on the load list.
//
// ServicoViagemMonitoramento is the console's seam: the free functions call
// the installed service. The integrations' windows library installs the SOAP
// client (TMonitoramentoViagemSoap) when the module loads; without it the
// default binding fails with a message naming the missing service. Tests
// install scripted ones.
#include "integrations/core/SiviraFullWebService.h"

#include <QString>

class ServicoViagemMonitoramento
{
public:
    virtual ~ServicoViagemMonitoramento() = default;

    // Outputs by reference: the request copy, the reply copy, the code (the
    // answer's Id; -1 when no answer came) and the message.
    virtual void EnviarViagemMonitoramento(QString &XmlEnvio, QString &XmlRetorno, int &Codigo, double CodigoEmpresa,
                                           double SequencialRomaneio, bool Gravar, QString &Mensagem) = 0;
    // Cnpj is sent as the service's "Cnpj" (the console passes it empty).
    virtual void CancelarViagemMonitoramento(int Protocolo, const QString &SequencialRomaneio, const QString &Cnpj,
                                             double CodigoEmpresa, QString &XmlRetorno, int &Codigo, bool Gravar,
                                             QString &Mensagem) = 0;

    static ServicoViagemMonitoramento &Instance();
    // Installs the service (or a test's fake); returns the one replaced.
    // nullptr restores the default, which fails every call.
    static ServicoViagemMonitoramento *Install(ServicoViagemMonitoramento *servico);
};

// The installed service's operations.
void EnviarViagemMonitoramento(QString &XmlEnvio, QString &XmlRetorno, int &Codigo, double CodigoEmpresa,
                               double SequencialRomaneio, bool Gravar, QString &Mensagem);
void CancelarViagemMonitoramento(int Protocolo, const QString &SequencialRomaneio, const QString &Cnpj,
                                 double CodigoEmpresa, QString &XmlRetorno, int &Codigo, bool Gravar,
                                 QString &Mensagem);

// The operation whose element names the copies.
enum class TServico { ImportarViagem, CancelarViagem };
QString NomeServico(TServico servico);
// Request: the operation's element with Login, the masked Senha and the
// object; reply: operation + "Response" holding the object under that name.
enum class TFormaXml { Envio, Retorno };

// The readable copy of a request or a reply: declaration, the envelope with
// the shortened namespace identifiers, an unprefixed Body, every property of
// the object in order (date-times as local times, decimals with a point,
// booleans "False"/"True"). The password never enters it: Senha always holds
// eight asterisks.
QString MontaXmlSoap(const TRemotableSoap &Objeto, const QString &Login, TServico Servico, TFormaXml Forma,
                     const QString &Namespace);
// The object as the element nome of a copy.
void EscreveObjetoXml(QXmlStreamWriter &w, const QString &nome, const TRemotableSoap &Objeto);

// The company's settings of the service.
struct TParametrosMonitoramentoSoap
{
    bool encontrado = false;
    int utilizaMonitoramentoViagem = 0;
    QString layoutIntegracao;
    QString url;
    QString usuario;
    QString senha;
    QString codigoCancelamento;
    QString tipoMonitoramento;
};

class TMonitoramentoViagemSoap final : public ServicoViagemMonitoramento
{
public:
    void EnviarViagemMonitoramento(QString &XmlEnvio, QString &XmlRetorno, int &Codigo, double CodigoEmpresa,
                                   double SequencialRomaneio, bool Gravar, QString &Mensagem) override;
    void CancelarViagemMonitoramento(int Protocolo, const QString &SequencialRomaneio, const QString &Cnpj,
                                     double CodigoEmpresa, QString &XmlRetorno, int &Codigo, bool Gravar,
                                     QString &Mensagem) override;

    static TParametrosMonitoramentoSoap LeParametros(double CodigoEmpresa);
    // Fills the trip of the load list (four queries on "Data_Base"; a load
    // list without its row leaves the trip empty).
    static void CarregaViagem(SiviraFullWebService::Viagem &Viagem, double SequencialRomaneio);
    // Both copies and the outcome: code above 0 "A" with time, user and
    // protocol; otherwise "P" and those three null.
    static void GravaEnvioMonitoramento(const QString &XmlEnvio, const QString &XmlRetorno, int Codigo,
                                        double SequencialRomaneio);
    // Code above 0: "C" with time and user; otherwise the row is left as it is.
    static void GravaCancelamentoMonitoramento(int Codigo, double SequencialRomaneio);

private:
    // The checks every call begins with: the message of the first failing
    // one, or nothing; monitoring off or another layout ends silently.
    static bool configurado(const TParametrosMonitoramentoSoap &p, QString &Mensagem);
    // Reads the settings, checks them and runs the call; a failure of the
    // call becomes "Falha no envio do XML. Erro: " + its text, a lost or
    // unreadable answer told in words for the record (registro).
    static void chama(double CodigoEmpresa, QString &Mensagem, const QString &registro,
                      const std::function<void(const TParametrosMonitoramentoSoap &)> &chamada);
};
