#pragma once
// A title as the list keeps a copy of it: only what Assign carries over and
// a new title does not already hold, in one allocation, so a return of many
// records takes memory for what its records say, not for every field of
// every party. The beneficiary's texts, which every record of a file
// repeats, are kept once per run of titles that hold the same ones.
#include "cobranca/core/cobTitulo.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

struct TCobTextosCedente;

class TCobTituloCompacto
{
public:
    struct TLiberar
    {
        void operator()(TCobTituloCompacto *compacto) const;
    };
    using TPonteiro = std::unique_ptr<TCobTituloCompacto, TLiberar>;

    // Memory for the compact copies of one list, taken in blocks and given
    // back all at once when the arena goes (a release of a copy made in it
    // ends its fields only). It must outlive the copies made in it.
    class TArena
    {
    public:
        void *Reservar(std::size_t tamanho);

    private:
        std::vector<std::unique_ptr<char[]>> m_blocos;
        char *m_livre = nullptr;
        std::size_t m_resto = 0;
    };

    // What `origem` would hand to a new title's Assign; the beneficiary's
    // texts shared with `anterior` (the title kept before) when they are
    // the same. Made in `arena` when one is given, else on its own.
    static TPonteiro Criar(const TCobTitulo &origem, const TCobTituloCompacto *anterior = nullptr,
                           TArena *arena = nullptr);

    // Writes every field Assign carries over: the kept ones, and a new
    // title's for the rest, so `destino` ends as a new title after
    // Assign(origem) would, whatever it held before in those fields.
    void Preencher(TCobTitulo &destino) const;

private:
    friend struct TCobGravadorCompacto;
    friend struct TCobLeitorCompacto;

    TCobTituloCompacto() = default;
    ~TCobTituloCompacto() = default;

    // The kept dates, values, enumerations and numbers, and texts follow the
    // object in its allocation, each text as its length (-1 for a null text)
    // and its characters (a byte each when every kept text is Latin-1, else
    // UTF-16).
    QDateTime *datas() const;
    Currency *valores() const;
    std::int32_t *escalares() const;
    std::int32_t *tamanhos() const;
    char *caracteres() const;

    std::array<std::uint64_t, 2> m_textosPresentes{};
    std::uint16_t m_datasPresentes = 0;
    std::uint16_t m_valoresPresentes = 0;
    std::uint16_t m_escalaresPresentes = 0;
    std::uint8_t m_nTextos = 0, m_nDatas = 0, m_nValores = 0, m_nEscalares = 0;
    bool m_latin1 = false;
    bool m_naArena = false;
    // Only when they differ from a new title's (a return's titles have none).
    std::unique_ptr<QStringList> m_instrucoes;
    std::shared_ptr<const TCobTextosCedente> m_cedente;
};
