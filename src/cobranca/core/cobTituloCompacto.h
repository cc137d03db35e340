#pragma once
// A title as the list keeps a copy of it: only what Assign carries over and
// a new title does not already hold, so a return of many records takes
// memory for what its records say, not for every field of every party.
#include "cobranca/core/cobTitulo.h"

#include <array>
#include <cstdint>
#include <vector>

class TCobTituloCompacto
{
public:
    // What `origem` would hand to a new title's Assign.
    explicit TCobTituloCompacto(const TCobTitulo &origem);

    // Writes every field Assign carries over: the kept ones, and a new
    // title's for the rest, so `destino` ends as a new title after
    // Assign(origem) would, whatever it held before in those fields.
    void Preencher(TCobTitulo &destino) const;

private:
    friend struct TCobGravadorCompacto;
    friend struct TCobLeitorCompacto;

    std::array<std::uint64_t, 2> m_textosPresentes{};
    std::uint16_t m_datasPresentes = 0;
    std::uint16_t m_valoresPresentes = 0;
    std::array<std::int32_t, 14> m_escalares{};
    std::vector<QString> m_textos;
    std::vector<QDateTime> m_datas;
    std::vector<Currency> m_valores;
    QStringList m_instrucoes;
};
