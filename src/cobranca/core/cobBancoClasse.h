#pragma once
// Bank classes: one stateless class per bank, registered by the name
// "TCobBanco" + code and created for a single call. The engine asks a class
// whether it publishes an operation by its name before calling it, so a
// class may answer only part of the operations.
#include "cobranca/core/cobTitulo.h"
#include "platform/core/Exceptions.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <memory>

class TCobranca;
class TCobFonteLinhas;

enum class TCobOperacao {
    GetNomeBanco,
    GetCampoLivreCodigoBarra,
    CalcularDigitoNossoNumero,
    FormatarBoleto,
    LerRetorno,
    GerarRemessa,
};

// The published name of an operation, the key of the dispatch.
QStringView CobNomeOperacao(TCobOperacao operacao);

class TCobBancoClasse
{
public:
    virtual ~TCobBancoClasse() = default;

    // Whether the class's published method table holds `nomeOperacao`.
    bool Publica(QStringView nomeOperacao) const;
    bool Publica(TCobOperacao operacao) const { return PublicaOperacao(operacao); }

    virtual QString GetNomeBanco() const;
    virtual QString CalcularDigitoNossoNumero(const TCobTitulo &ATitulo) const;
    virtual QString GetCampoLivreCodigoBarra(const TCobTitulo &ATitulo) const;
    // Rewrites the five texts the slip prints in the boxes "Agência/Código
    // Beneficiário", "Nosso Número", "Carteira", "Espécie Doc." and "Uso do
    // Banco"; each holds the form's default on entry.
    virtual void FormatarBoleto(const TCobTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                                QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const;
    virtual bool LerRetorno(TCobranca &ACobranca, const QStringList &Retorno) const;
    // The same over lines read as they are needed (the return file's);
    // by default all of them are gathered and read by LerRetorno.
    virtual bool LerRetornoLinhas(TCobranca &ACobranca, TCobFonteLinhas &Retorno) const;
    virtual bool GerarRemessa(TCobranca &ACobranca, QStringList &Remessa) const;

protected:
    virtual bool PublicaOperacao(TCobOperacao operacao) const;
};

using TCobFabricaBanco = std::unique_ptr<TCobBancoClasse> (*)();

// The process-wide class registry, filled with the supported banks at load.
void CobRegistrarClasse(const QString &nomeClasse, TCobFabricaBanco fabrica);
void CobRemoverClasse(const QString &nomeClasse);
TCobFabricaBanco CobLocalizarClasse(QStringView nomeClasse);
// The class of "TCobBanco" + `codigo`, a table lookup for three digits.
TCobFabricaBanco CobLocalizarClasseCodigo(QStringView codigo);
QStringList CobClassesRegistradas(); // in registration order

// The three-digit form of an account's bank code.
QString CobCodigoBanco(QStringView codigo);

struct TCobMensagensDespacho
{
    QString semClasse;   // no class registered for the code
    QString semOperacao; // class without the operation
};

// Creates the bank class of `codigoClasse` for one call of `operacao`; the
// messages name `codigoMensagem`. The instance is freed whatever happens.
template <class Chamada>
auto CobDespachar(const QString &codigoClasse, const QString &codigoMensagem, TCobOperacao operacao,
                  const TCobMensagensDespacho &mensagens, Chamada &&chamada)
{
    const TCobFabricaBanco fabrica = CobLocalizarClasseCodigo(codigoClasse);
    if (!fabrica)
        throw Exception(mensagens.semClasse.arg(codigoMensagem));
    const std::unique_ptr<TCobBancoClasse> banco = fabrica();
    if (!banco->Publica(operacao))
        throw Exception(mensagens.semOperacao.arg(codigoMensagem));
    return chamada(*banco);
}
