#pragma once
// The meat-traceability document (SafeTrace): the data classes of the
// service's contract, the contract itself (declared, never called: the
// documents travel through the outside sender library) and the writer that
// turns a load list or an order into the XML text that is stored and sent.
//
// Properties are listed in the contract's order, which is the order of the
// document's elements. A romaneio owns its pedidos, a pedido its entradas and
// caixas, a caixa its loteDesossa.
#include "platform/core/Soap.h"

#include <QDomElement>
#include <QString>
#include <memory>
#include <vector>

namespace WSIntegracaoSafeTrace {

class TObjetoSafeTrace;

// What the writer sees of a property.
class TVisitaSafeTrace
{
public:
    virtual ~TVisitaSafeTrace() = default;
    virtual void texto(const char *nome, const QString &valor) = 0;
    virtual void inteiro(const char *nome, qint64 valor) = 0;
    // A nested object; nullptr when there is none.
    virtual void objeto(const char *nome, const TObjetoSafeTrace *valor) = 0;
    virtual void lista(const char *nome, const std::vector<const TObjetoSafeTrace *> &itens) = 0;
};

class TObjetoSafeTrace
{
public:
    virtual ~TObjetoSafeTrace() = default;
    // The class's name, which names its element.
    virtual QString NomeClasse() const = 0;
    // Every property, in declaration order.
    virtual void Propriedades(TVisitaSafeTrace &visita) const = 0;
};

// A list property (ArrayOfPedido, ArrayOfEntrada, ArrayOfCaixa): owns its
// items; "specified" is set whenever the list is assigned.
template <class T>
class TArraySafeTrace
{
public:
    void Atribui(std::vector<std::unique_ptr<T>> itens)
    {
        m_itens = std::move(itens);
        m_specified = true;
    }
    bool Specified() const { return m_specified; }
    const std::vector<std::unique_ptr<T>> &Itens() const { return m_itens; }
    std::vector<const TObjetoSafeTrace *> Objetos() const
    {
        std::vector<const TObjetoSafeTrace *> objetos;
        objetos.reserve(m_itens.size());
        for (const auto &item : m_itens)
            objetos.push_back(item.get());
        return objetos;
    }

private:
    std::vector<std::unique_ptr<T>> m_itens;
    bool m_specified = false;
};

class loteDesossa final : public TObjetoSafeTrace
{
public:
    QString inter;

    QString NomeClasse() const override { return QStringLiteral("loteDesossa"); }
    void Propriedades(TVisitaSafeTrace &v) const override;
};

// One shipped box.
class caixa final : public TObjetoSafeTrace
{
public:
    qint32 codigoArquivo = 0;
    QString numeroPedido;
    qint64 codigoProduto = 0;
    QString nomeProduto, pesoLiquidoProduto, idCaixa, dataDesossa;
    std::unique_ptr<WSIntegracaoSafeTrace::loteDesossa> loteDesossa;
    QString sifFrigorifico, numeroNota, palete;
    qint64 cnpjDestino = 0;

    QString NomeClasse() const override { return QStringLiteral("caixa"); }
    void Propriedades(TVisitaSafeTrace &v) const override;
};

// One slaughter origin of an order's meat.
class entrada final : public TObjetoSafeTrace
{
public:
    qint32 codigoArquivo = 0;
    QString numeroPedido, dataAbate, loteAbate, sequencialAbateLote, sexo, idBanda;
    qint32 qtdeDentes = 0;
    QString acabamento, pesoCarcacaQuente, dataDesossa, loteDesossa, nomeQuarto, sifFrigorifico,
        razaosocialFrigorifico;
    qint64 cnpjFrigorifico = 0;
    QString ufFrigorifico, municipioFrigorifico, nomePropriedade, razaoSocialPropriedade;
    qint64 cnpjPropriedade = 0;
    QString ufPropriedade, nirfPropriedade, municipioPropriedade, latitudePropriedade, longitudePropriedade, CAR,
        codPropriedade, nfPropriedade, GTA, sifDesossa;

    QString NomeClasse() const override { return QStringLiteral("entrada"); }
    void Propriedades(TVisitaSafeTrace &v) const override;
};

class pedido final : public TObjetoSafeTrace
{
public:
    QString tipoProteina, numeroPedido, emailRetorno, sifFrigorifico, siglaWebService;
    TArraySafeTrace<entrada> entradas;
    TArraySafeTrace<caixa> caixas;

    QString NomeClasse() const override { return QStringLiteral("pedido"); }
    void Propriedades(TVisitaSafeTrace &v) const override;
};

class romaneio final : public TObjetoSafeTrace
{
public:
    TArraySafeTrace<pedido> pedidos;

    QString NomeClasse() const override { return QStringLiteral("romaneio"); }
    void Propriedades(TVisitaSafeTrace &v) const override;
};

// Appends the object's element tree to parent: an element named after the
// object's class holding one element per property (a text, a number in
// plain decimal, the nested object, or the list's items); empty texts, a
// missing object and empty lists give empty elements. No namespaces, no
// attributes.
void SerializaObjetoXML(QDomElement &parent, const TObjetoSafeTrace &objeto);

// The object (a romaneio or a pedido) as the document the service takes:
// the declaration with the version only, a line break, the element tree
// without indentation and a final line break, with the "Envelope" and
// "Body" wrapping (and a romaneio's own element) taken out. When the folder
// part of arquivo names an existing folder, the whole document, wrapping
// included, is also saved there: to arquivo itself, or, when it names no
// file, to "XMLEnvioSafeTrace.xml" in that folder. A copy that cannot be
// written raises the file's error.
QString GerarXML(const TObjetoSafeTrace &objeto, const QString &arquivo = {});

// The service's contract, registered but never called: the document is sent
// through the sender library.
struct TRegistroLeitorCarnesWS
{
    QString guid;
    QString namespaceUri;
    QString codificacao;
    QString soapAction;
    QString estilo;
};
const TRegistroLeitorCarnesWS &RegistroLeitorCarnesWS();
// The one operation, xml(xml, codigoEmpresa, senha) -> string.
const QList<TOperacaoSoapDeclarada> &LeitorCarnesWSOperacoes();

class LeitorCarnesWS
{
public:
    virtual ~LeitorCarnesWS() = default;
    virtual QString xml(const QString &xml, const QString &codigoEmpresa, const QString &senha) = 0;
};

} // namespace WSIntegracaoSafeTrace
