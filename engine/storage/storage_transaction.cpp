/*
 * Ties a storage transaction to a scope: construction begins it and destruction ends it, with a
 * rollback when an exception is unwinding the scope.
 */
#include "engine/storage/storage_transaction.h"

#include <exception>

#include "engine/storage/storage.h"

namespace engine {

StorageTransaction::StorageTransaction() : exceptions_(std::uncaught_exceptions()) {
    Storage::Begin();
}

StorageTransaction::~StorageTransaction() {
    // Comparing counts lets a scope opened during unwinding still commit.
    Storage::End(std::uncaught_exceptions() > exceptions_);
}

#ifdef BRICKHAUL_STORAGE_FAULTS
namespace storage_faults {
namespace {
AfterWrite gHook = nullptr;
}

void SetAfterWrite(AfterWrite hook) {
    gHook = hook;
}

void RunAfterWrite() {
    if (gHook) gHook();
}
}  // namespace storage_faults
#endif

}  // namespace engine
