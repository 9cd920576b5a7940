#pragma once
// One step of play as one transaction: the writes made while a StorageTransaction lives are
// committed together when the outermost one ends, across the preference and the save store
// (they share one database). The stores still write through at once; a crash in the middle
// of a step leaves the database as it was before the step. Scopes nest: an inner one joins
// the outer. A scope left by an exception rolls back what it wrote.

namespace engine {

class StorageTransaction {
public:
    StorageTransaction();
    ~StorageTransaction();
    StorageTransaction(const StorageTransaction&) = delete;
    StorageTransaction& operator=(const StorageTransaction&) = delete;

private:
    int exceptions_;
};

#ifdef BRICKHAUL_STORAGE_FAULTS
// Test builds only: called after every write a store makes, so a test can stop the process
// between two writes of one step.
namespace storage_faults {
using AfterWrite = void (*)();
void SetAfterWrite(AfterWrite hook);
void RunAfterWrite();
}  // namespace storage_faults
#endif

}  // namespace engine
