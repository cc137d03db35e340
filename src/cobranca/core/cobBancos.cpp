/*
 * Lists the supported banks as pairs of class name and factory, which the registry copies when it
 * is first used. Each factory is one instance of a small template, so the list holds plain
 * function pointers and no bank object exists until a call needs one. The order of the entries
 * becomes the registration order.
 */
#include "cobranca/core/cobBancos.h"
#include "cobranca/core/cobBanco001.h"
#include "cobranca/core/cobBanco004.h"
#include "cobranca/core/cobBanco021.h"
#include "cobranca/core/cobBanco033.h"
#include "cobranca/core/cobBanco094.h"
#include "cobranca/core/cobBanco104.h"
#include "cobranca/core/cobBanco212.h"
#include "cobranca/core/cobBanco224.h"
#include "cobranca/core/cobBanco237.h"
#include "cobranca/core/cobBanco246.h"
#include "cobranca/core/cobBanco275.h"
#include "cobranca/core/cobBanco329.h"
#include "cobranca/core/cobBanco341.h"
#include "cobranca/core/cobBanco347.h"
#include "cobranca/core/cobBanco356.h"
#include "cobranca/core/cobBanco399.h"
#include "cobranca/core/cobBanco409.h"
#include "cobranca/core/cobBanco422.h"
#include "cobranca/core/cobBanco453.h"
#include "cobranca/core/cobBanco457.h"
#include "cobranca/core/cobBanco479.h"
#include "cobranca/core/cobBanco604.h"
#include "cobranca/core/cobBanco643.h"
#include "cobranca/core/cobBanco653.h"
#include "cobranca/core/cobBanco707.h"
#include "cobranca/core/cobBanco745.h"
#include "cobranca/core/cobBanco748.h"
#include "cobranca/core/cobBanco756.h"

namespace {
// Each instantiation is an ordinary function whose address fits TCobFabricaBanco. It needs the
// complete bank class, hence the include of every bank's header above.
template <class Banco>
std::unique_ptr<TCobBancoClasse> criar()
{
    // The caller owns the new object through a pointer to the base, whose virtual destructor makes
    // that release correct.
    return std::make_unique<Banco>();
}
} // namespace

const std::vector<TCobClassePadrao> &CobClassesPadrao()
{
    // Built on first call, so the registry can ask for it during load without depending on the
    // order of static initialisation. A new bank needs an entry here, with a name ending in its
    // three digits so that the code table finds it; a class based on TCobBancoTabela also needs
    // its row in the banks table, or creating it ends the process.
    static const std::vector<TCobClassePadrao> classes{
        {QStringLiteral("TCobBanco707"), criar<TCobBanco707>},
        {QStringLiteral("TCobBanco237"), criar<TCobBanco237>},
        {QStringLiteral("TCobBanco001"), criar<TCobBanco001>},
        {QStringLiteral("TCobBanco004"), criar<TCobBanco004>},
        {QStringLiteral("TCobBanco275"), criar<TCobBanco275>},
        {QStringLiteral("TCobBanco356"), criar<TCobBanco356>},
        {QStringLiteral("TCobBanco033"), criar<TCobBanco033>},
        {QStringLiteral("TCobBanco341"), criar<TCobBanco341>},
        {QStringLiteral("TCobBanco453"), criar<TCobBanco453>},
        {QStringLiteral("TCobBanco422"), criar<TCobBanco422>},
        {QStringLiteral("TCobBanco399"), criar<TCobBanco399>},
        {QStringLiteral("TCobBanco479"), criar<TCobBanco479>},
        {QStringLiteral("TCobBanco409"), criar<TCobBanco409>},
        {QStringLiteral("TCobBanco347"), criar<TCobBanco347>},
        {QStringLiteral("TCobBanco653"), criar<TCobBanco653>},
        {QStringLiteral("TCobBanco745"), criar<TCobBanco745>},
        {QStringLiteral("TCobBanco748"), criar<TCobBanco748>},
        {QStringLiteral("TCobBanco756"), criar<TCobBanco756>},
        {QStringLiteral("TCobBanco104"), criar<TCobBanco104>},
        {QStringLiteral("TCobBanco246"), criar<TCobBanco246>},
        {QStringLiteral("TCobBanco212"), criar<TCobBanco212>},
        {QStringLiteral("TCobBanco643"), criar<TCobBanco643>},
        {QStringLiteral("TCobBanco224"), criar<TCobBanco224>},
        {QStringLiteral("TCobBanco021"), criar<TCobBanco021>},
        {QStringLiteral("TCobBanco604"), criar<TCobBanco604>},
        {QStringLiteral("TCobBanco329"), criar<TCobBanco329>},
        {QStringLiteral("TCobBanco457"), criar<TCobBanco457>},
        {QStringLiteral("TCobBanco094"), criar<TCobBanco094>},
    };
    return classes;
}
