#pragma once
// The design routine of each family, all of one signature so the router
// picks them from a table. Each builds its family's analog prototype for
// the response type and hands it to the one transform
// (PrototypeTransform.h), which releases the current cascade, stores
// lastSection, designedOrder and `order` (the order asked for in the levels,
// else the prototype's estimate), allocates the cascade (DesignFailure when
// the order gives no section or is too high) and writes every section.
#include <cstdint>

#include "design/Cascade.h"
#include "design/DesignArguments.h"

// The one signature of the routines, written once.
using DesignRoutineSignature = void(Cascade& cascade, int32_t& order, int32_t responseType,
                                    const DesignEdges& edges, const DesignLevels& levels);
using DesignRoutine = DesignRoutineSignature*;

// The routine of a family code (FamilyCode), or nullptr for a code that is
// no family. Each family's file defines its routine; the table in
// Routing.cpp is the one place that names them.
DesignRoutine FamilyRoutine(int32_t family);
