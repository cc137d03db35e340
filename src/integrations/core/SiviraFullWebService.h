#pragma once
// The outside SOAP trip-monitoring service (an ASMX service, document /
// literal, utf-8): the remotable types the trip export reaches, the proxy
// with its two called operations, and the rest of the contract as
// declarations without wire code.
//
// A remotable type declares its properties once, in order, with their kind
// and flag: optional (written only after set(); isSet() tells), nillable
// (xsi:nil when empty) or always written. Decimals and date-times are empty
// until set; an object owns the entries of its arrays.
#include "platform/core/Soap.h"

#include <QDateTime>
#include <QVariant>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

enum class TTipoPropriedadeSoap { Texto, Inteiro, Booleano, Decimal, DataHora, Lista };
enum class TMarcaPropriedadeSoap { Sempre, Opcional, Nillable };

template <class T>
class TValorSoap
{
public:
    void set(T valor)
    {
        m_valor = std::move(valor);
        m_definido = true;
    }
    bool isSet() const { return m_definido; }
    bool vazio() const { return !m_valor.has_value(); }
    const std::optional<T> &valor() const { return m_valor; }

private:
    std::optional<T> m_valor;
    bool m_definido = false;
};

class TRemotableSoap;
using TListaSoap = std::vector<std::unique_ptr<TRemotableSoap>>;

// One property as the writers see it: its value as a variant (scalars) or
// its entries (arrays).
struct TPropriedadeSoap
{
    const char *nome;
    TTipoPropriedadeSoap tipo;
    TMarcaPropriedadeSoap marca;
    bool definido;
    bool vazio;
    QVariant valor;
    const TListaSoap *entradas = nullptr;
};

class TRemotableSoap
{
public:
    virtual ~TRemotableSoap() = default;
    // The class name (the XML type's): the element of an entry of an array.
    virtual QString NomeClasse() const = 0;
    // Each property in declaration order.
    virtual void Propriedades(const std::function<void(const TPropriedadeSoap &)> &visita) const = 0;
};

// Decimals and date-times are objects whose presence counts.
using TTextoSoap = QString;
using TInteiroSoap = qint64;
using TBooleanoSoap = bool;
using TDecimalSoap = double;
using TDataHoraSoap = QDateTime;  // a UTC instant

namespace SoapDetalhe {
// An integer or boolean that is not nillable is never empty: unset, it
// reads as its type's zero, as the service's own types do.
template <class T>
TPropriedadeSoap vista(const char *nome, TTipoPropriedadeSoap tipo, TMarcaPropriedadeSoap marca, const TValorSoap<T> &v)
{
    if (v.vazio() && std::is_integral_v<T> && marca != TMarcaPropriedadeSoap::Nillable)
        return {nome, tipo, marca, v.isSet(), false, QVariant::fromValue(T{})};
    return {nome, tipo, marca, v.isSet(), v.vazio(), v.vazio() ? QVariant() : QVariant::fromValue(*v.valor())};
}
inline TPropriedadeSoap vistaLista(const char *nome, TMarcaPropriedadeSoap marca, const TValorSoap<TListaSoap> &v)
{
    return {nome, TTipoPropriedadeSoap::Lista, marca, v.isSet(), v.vazio(), QVariant(), v.vazio() ? nullptr : &*v.valor()};
}
} // namespace SoapDetalhe

#define KALDO_SOAP_CAMPO(tipo, marca, nome) TValorSoap<T##tipo##Soap> nome;
#define KALDO_SOAP_LISTA(marca, nome) TValorSoap<TListaSoap> nome;
#define KALDO_SOAP_VISTA(tipo, marca, nome) \
    visita(SoapDetalhe::vista(#nome, TTipoPropriedadeSoap::tipo, TMarcaPropriedadeSoap::marca, nome));
#define KALDO_SOAP_VISTA_LISTA(marca, nome) visita(SoapDetalhe::vistaLista(#nome, TMarcaPropriedadeSoap::marca, nome));

#define KALDO_SOAP_CLASSE(classe, lista)                                                                          \
    KALDO_SOAP_##lista(KALDO_SOAP_CAMPO, KALDO_SOAP_LISTA) QString NomeClasse() const override                    \
    {                                                                                                             \
        return QStringLiteral(#classe);                                                                           \
    }                                                                                                             \
    void Propriedades(const std::function<void(const TPropriedadeSoap &)> &visita) const override                 \
    {                                                                                                             \
        KALDO_SOAP_##lista(KALDO_SOAP_VISTA, KALDO_SOAP_VISTA_LISTA)                                              \
    }

// Item: Sequencia is an 8-bit integer on the wire.
#define KALDO_SOAP_ITEM(C, L)                                                                                     \
    C(Inteiro, Sempre, Sequencia) C(Texto, Opcional, Codigo) C(Texto, Opcional, Descricao)                        \
    C(Texto, Opcional, Unidade) C(Decimal, Sempre, Quantidade) C(Decimal, Sempre, ValorUnitario)                  \
    C(Decimal, Sempre, PesoUnitario) C(Decimal, Sempre, PesoTotalBruto) C(Decimal, Sempre, PesoTotalLiquido)      \
    C(Decimal, Sempre, PesoLiquidoUnitario) C(Decimal, Sempre, CubagemUnitaria) C(Texto, Opcional, Lote)          \
    C(DataHora, Nillable, ValidoAte) C(DataHora, Nillable, FabricadoEm) C(Inteiro, Sempre, DiasValidade)

// NotaFiscal: Sequencia is a 16-bit integer on the wire.
#define KALDO_SOAP_NOTAFISCAL(C, L)                                                                               \
    C(Inteiro, Sempre, Sequencia) C(Texto, Opcional, Numero) C(Inteiro, Nillable, Serie)                          \
    C(Texto, Opcional, TipoOperacao) C(Texto, Opcional, Referencia) C(DataHora, Sempre, EstimativaInicio)         \
    C(DataHora, Sempre, EstimativaFim) C(Decimal, Nillable, Peso) C(Decimal, Nillable, PesoLiquido)               \
    C(Decimal, Nillable, Cubagem) C(Decimal, Nillable, Valor) C(Texto, Opcional, Observacoes)                     \
    C(Texto, Opcional, CodigoVendedor) C(Texto, Opcional, CodigoPromotor) C(Texto, Opcional, CodigoSupervisor)    \
    C(Texto, Opcional, CodigoGerente) C(Texto, Opcional, IdVendedor) C(Texto, Opcional, NomeVendedor)             \
    C(Texto, Opcional, FoneVendedor) C(Texto, Opcional, EmailVendedor) C(Texto, Opcional, NomeSupervisor)         \
    C(Texto, Opcional, FoneSupervisor) C(Texto, Opcional, EmailSupervisor) C(Texto, Opcional, IdPromotor)         \
    C(Texto, Opcional, NomePromotor) C(Texto, Opcional, FonePromotor) C(Texto, Opcional, EmailPromotor)           \
    C(Texto, Opcional, IdGerente) C(Texto, Opcional, NomeGerente) C(Texto, Opcional, FoneGerente)                 \
    C(Texto, Opcional, EmailGerente) L(Opcional, Itens) C(Inteiro, Nillable, DivisaoEmpresarial)                  \
    C(Texto, Opcional, NumeroOrdem) C(Inteiro, Sempre, QtdCaixas) C(Booleano, Sempre, OrdemEspecial)              \
    C(Inteiro, Nillable, NumeroPedido)

// Entrega: Sequencia is a 16-bit integer on the wire.
#define KALDO_SOAP_ENTREGA(C, L)                                                                                  \
    C(Inteiro, Sempre, Sequencia) C(Texto, Opcional, Codigo) C(Texto, Opcional, Referencia)                       \
    C(Decimal, Nillable, Latitude) C(Decimal, Nillable, Longitude) C(DataHora, Sempre, EstimativaInicio)          \
    C(DataHora, Sempre, EstimativaFim) C(Decimal, Nillable, Peso) C(Decimal, Nillable, Cubagem)                   \
    C(Decimal, Nillable, Valor) C(Texto, Opcional, Endereco) C(Texto, Opcional, Bairro) C(Texto, Opcional, Cidade) \
    C(Texto, Opcional, TipoCliente) L(Opcional, NotasFiscais) C(Inteiro, Sempre, QtdCaixas)                       \
    C(Inteiro, Nillable, TempoEntrega) C(Texto, Opcional, IniRecebManha) C(Texto, Opcional, FimRecebManha)        \
    C(Texto, Opcional, IniRecebTarde) C(Texto, Opcional, FimRecebTarde)

#define KALDO_SOAP_VIAGEM(C, L)                                                                                   \
    C(Texto, Opcional, Identificador) C(DataHora, Sempre, EstimativaInicio) C(DataHora, Sempre, EstimativaFim)    \
    C(Inteiro, Nillable, IdCliente) C(Inteiro, Nillable, IdEmbarcador) C(Inteiro, Nillable, IdUnidade)            \
    C(Texto, Opcional, CNPJUnidade) C(Inteiro, Nillable, IdCooperativa) C(Inteiro, Nillable, IdTransportadora)    \
    C(Texto, Opcional, CodigoOrigem) C(Texto, Opcional, Origem) C(Texto, Opcional, CodigoDestino)                 \
    C(Texto, Opcional, Destino) C(Inteiro, Nillable, TemperaturaMinima) C(Inteiro, Nillable, TemperaturaMaxima)   \
    C(Texto, Opcional, Produto) C(Texto, Opcional, Observacoes) C(Texto, Opcional, Motorista)                     \
    C(Texto, Opcional, Placa) C(Texto, Opcional, FoneMotorista) C(Texto, Opcional, Tipo)                          \
    C(Decimal, Nillable, Peso) C(Decimal, Nillable, Valor) C(Decimal, Nillable, Cubagem)                          \
    C(Inteiro, Sempre, ViagemPrioritaria) L(Opcional, Entregas) C(Texto, Opcional, NumeroOrdemCarregamento)       \
    C(Inteiro, Sempre, QtdCaixas) C(Booleano, Sempre, PossuiOrdemEspecial)                                        \
    C(DataHora, Nillable, InicioCarregamento) C(DataHora, Nillable, FimCarregamento)                              \
    C(DataHora, Nillable, InicioPreFrio)

#define KALDO_SOAP_RETORNO2(C, L) C(Inteiro, Sempre, Id) C(Texto, Opcional, Mensagem) C(Texto, Opcional, Identificador)

// The contract's own names, kept apart from the rest of the module's.
namespace SiviraFullWebService {

class Item final : public TRemotableSoap
{
public:
    KALDO_SOAP_CLASSE(Item, ITEM)
};

class NotaFiscal final : public TRemotableSoap
{
public:
    KALDO_SOAP_CLASSE(NotaFiscal, NOTAFISCAL)
};

class Entrega final : public TRemotableSoap
{
public:
    KALDO_SOAP_CLASSE(Entrega, ENTREGA)
};

class Viagem final : public TRemotableSoap
{
public:
    KALDO_SOAP_CLASSE(Viagem, VIAGEM)
};

// The XML type "Retorno"; Retorno adds nothing of its own.
class Retorno2 : public TRemotableSoap
{
public:
    KALDO_SOAP_CLASSE(Retorno, RETORNO2)
};

class Retorno final : public Retorno2
{
};

// The entries of an array property, as the class that owns them.
template <class T>
std::vector<const T *> EntradasSoap(const TValorSoap<TListaSoap> &lista)
{
    std::vector<const T *> entradas;
    if (!lista.vazio()) {
        for (const auto &e : *lista.valor())
            entradas.push_back(static_cast<const T *>(e.get()));
    }
    return entradas;
}

// Writes the object as the element (ns, nome) of a document/literal body:
// flags decide what is written; decimals with a point, date-times as the
// UTC instant ("…Z"), booleans "true"/"false".
void EscreveRemotableSoap(QXmlStreamWriter &w, const QString &ns, const QString &nome, const TRemotableSoap &objeto);

// The interfaces of the contract.
enum class TInterfaceSivira { Soap, HttpGet, HttpPost };

// The proxy of SiviraFullWebServiceSoap. A transport failure or a Fault
// raises with the client's or the fault's text.
class SiviraFullWebServiceSoap
{
public:
    virtual ~SiviraFullWebServiceSoap() = default;
    virtual Retorno ImportarViagem(const QString &Login, const QString &Senha, const Viagem &Viagem) = 0;
    virtual Retorno CancelarViagem(const QString &Login, const QString &Senha, qint64 IdViagem,
                                   const QString &Identificador, const QString &Cnpj, const QString &Anomalia) = 0;
    // Any other operation of the contract: raises an error naming it.
    [[noreturn]] virtual void Invoca(const QString &operacao) = 0;
};

// The deployment setting of the operations' namespace; without it the
// service address is the namespace.
inline const QString kNamespaceMonitoramentoSoap = QStringLiteral("MonitoramentoViagemSoapNamespace");

// The proxy for the address. The module reads no WSDL (UseWSDL raises) and
// has no address of its own: an empty one raises. Without a transport given
// one is made that lives as long as the proxy.
std::unique_ptr<SiviraFullWebServiceSoap> GetSiviraFullWebServiceSoap(bool UseWSDL, const QString &Addr,
                                                                      std::unique_ptr<TClienteSoap> HTTPRIO = {});

// The operations of an interface that the module declares without calling
// (for Soap the 25 besides ImportarViagem and CancelarViagem; for the GET
// and POST bindings their 11, every parameter as text).
const QList<TOperacaoSoapDeclarada> &SiviraFullWebServiceOperacoes(TInterfaceSivira interface);

// A remotable type only those operations reach: class, XML type, base class
// (empty: none) and properties (name, XML type, flag) in order.
struct TTipoSoapDeclarado
{
    struct Propriedade
    {
        QString nome;
        QString tipo;
        TMarcaPropriedadeSoap marca;
    };
    QString classe;
    QString tipoXml;
    QString base;
    QList<Propriedade> propriedades;
};
const QList<TTipoSoapDeclarado> &SiviraFullWebServiceTipos();

// The arrays of the contract: XML type, entry class, the entries' element.
struct TArraySoapDeclarado
{
    QString tipoXml;
    QString entrada;
    QString elemento;
};
const QList<TArraySoapDeclarado> &SiviraFullWebServiceArrays();

} // namespace SiviraFullWebService
