#pragma once
// The part every preference store shares: committed values held in memory, writes pending on
// top of them until Save(). A concrete store only says how a batch of writes becomes durable.
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/store/PreferenceStore.h"

class BufferedPreferenceStore : public PreferenceStore {
public:
    BufferedPreferenceStore();
    std::optional<PrefValue> Get(std::string_view key) const override;
    void Set(std::string_view key, PrefValue value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    std::vector<PrefEntry> Entries() const override;
    bool Save() override;
    bool HasPendingWrites() const override;
    void StopSaving() override { stopped_ = true; }
    uint64_t Revision() const override { return revision_; }

protected:
    using ValueMap = std::map<std::string, PrefValue, std::less<>>;

    // What Save() hands to Commit: an optional wipe first, then each key's last write
    // (nullopt = deleted).
    struct PendingWrites {
        bool deleteAll = false;
        std::map<std::string, std::optional<PrefValue>, std::less<>> changes;
    };

    // Makes the writes durable; false leaves them pending (the store has logged why).
    virtual bool Commit(const PendingWrites& writes) = 0;

    void SetCommitted(ValueMap values);
    void DropPending();

private:
    bool stopped_ = false;
    void Touch();

    ValueMap committed_;
    PendingWrites pending_;
    uint64_t revision_;
};
