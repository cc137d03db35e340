#pragma once
// A list that owns its titles: removing or clearing frees them. A copy
// made by Add is kept compact (cobTituloCompacto.h) until it is first
// asked for by GetItem, which then builds the title and keeps it. The
// compact copies are made in the list's arena, given back when the list is
// cleared or goes.
#include "cobranca/core/cobTitulo.h"
#include "cobranca/core/cobTituloCompacto.h"

#include <memory>
#include <type_traits>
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
    TCobTitulo &GetItem(int Index) const;
    TCobTitulo &operator[](int Index) const { return GetItem(Index); }
    int IndexOf(const TCobTitulo *ATitulo) const;
    int Remove(const TCobTitulo *ATitulo);
    void Clear()
    {
        m_itens.clear();
        m_arena = TCobTituloCompacto::TArena();
    }

    // The title at Index to read, without building a kept one: the kept
    // title itself, or `trabalho` filled from the compact copy (valid until
    // the next call with the same `trabalho`). What walks every title once
    // (the remittances, the report) reads through it.
    const TCobTitulo &Ler(int Index, TCobTitulo &trabalho) const;

    // First index from AStartAt whose title is a Classe (exactly, with
    // AExact) or derived from it; -1 when none.
    template <class Classe>
    int FindInstanceOf(bool AExact = true, int AStartAt = 0) const
    {
        for (int i = qMax(AStartAt, 0); i < Count(); ++i) {
            const TCobTitulo *item = m_itens[i].titulo.get();
            const bool achou = item ? (AExact ? typeid(*item) == typeid(Classe) : dynamic_cast<const Classe *>(item) != nullptr)
                                    : (AExact ? std::is_same_v<Classe, TCobTitulo> : std::is_base_of_v<Classe, TCobTitulo>);
            if (achou)
                return i;
        }
        return -1;
    }

private:
    // Either a title or its compact copy.
    struct TItem
    {
        mutable std::unique_ptr<TCobTitulo> titulo;
        mutable TCobTituloCompacto::TPonteiro compacto;
    };
    // Before the items, so it goes after them: their compact copies are made in it.
    TCobTituloCompacto::TArena m_arena;
    std::vector<TItem> m_itens;
};
