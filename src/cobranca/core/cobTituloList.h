#pragma once
// A list that owns its titles: removing or clearing frees them.
#include "cobranca/core/cobTitulo.h"

#include <memory>
#include <typeinfo>
#include <vector>

class TCobTituloList
{
public:
    int Count() const { return int(m_itens.size()); }
    // Appends an ownerless copy of ATitulo; the caller keeps ATitulo.
    int Add(const TCobTitulo &ATitulo);
    // Inserts ATitulo itself; the list takes it over.
    void Insert(int Index, std::unique_ptr<TCobTitulo> ATitulo);
    void SetItem(int Index, std::unique_ptr<TCobTitulo> ATitulo);
    TCobTitulo &GetItem(int Index) const { return *m_itens.at(Index); }
    TCobTitulo &operator[](int Index) const { return GetItem(Index); }
    int IndexOf(const TCobTitulo *ATitulo) const;
    int Remove(const TCobTitulo *ATitulo);
    void Clear() { m_itens.clear(); }

    // First index from AStartAt whose title is a Classe (exactly, with
    // AExact) or derived from it; -1 when none.
    template <class Classe>
    int FindInstanceOf(bool AExact = true, int AStartAt = 0) const
    {
        for (int i = qMax(AStartAt, 0); i < Count(); ++i) {
            const TCobTitulo *item = m_itens[i].get();
            if (AExact ? typeid(*item) == typeid(Classe) : dynamic_cast<const Classe *>(item) != nullptr)
                return i;
        }
        return -1;
    }

private:
    std::vector<std::unique_ptr<TCobTitulo>> m_itens;
};
