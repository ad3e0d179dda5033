#pragma once
// A map field of a stored record (the collection book). Entries keep the order they were added in, and
// the dictionary tracks the two numbers the stored .NET form carries: its change count and its bucket
// count, which grows through .NET's table of primes (3, 7, 17, 37, 89 ...). A dictionary read from the
// store keeps both, so it is written back byte for byte.
//
// Values live in a deque: a reference to a value stays valid when later entries are added.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <stdexcept>
#include <utility>
#include <vector>

namespace velkora {

// The smallest bucket count .NET's hash tables use for at least `min` entries.
int32_t HashPrimeAtLeast(int32_t min);
// The bucket count a .NET hash table of `size` buckets grows to when it is full.
int32_t ExpandedHashPrime(int32_t size);

template <class K, class V>
class RecordDictionary {
 public:
  struct Entry {
    K key;
    V value;
    friend bool operator==(const Entry&, const Entry&) = default;
  };
  using value_type = Entry;
  using iterator = typename std::deque<Entry>::iterator;
  using const_iterator = typename std::deque<Entry>::const_iterator;

  RecordDictionary() = default;

  // A dictionary as stored: its entries in order, its change count and its bucket count. The bucket count
  // becomes what .NET makes of it on reading (the next prime from the table, grown as the entries are
  // added back). Throws std::invalid_argument for a repeated key, a negative bucket count, or entries
  // under a bucket count of 0 (which .NET would silently drop).
  static RecordDictionary Restore(std::vector<Entry> entries, int32_t version, int32_t hashSize) {
    if (hashSize < 0) throw std::invalid_argument("a negative bucket count");
    if (hashSize == 0 && !entries.empty()) throw std::invalid_argument("entries stored without buckets");
    RecordDictionary dictionary;
    dictionary.hashSize_ = hashSize == 0 ? 0 : HashPrimeAtLeast(hashSize);
    for (Entry& entry : entries) {
      if (dictionary.Find(entry.key)) throw std::invalid_argument("a key stored twice");
      dictionary.Insert(std::move(entry));
    }
    dictionary.version_ = version;
    return dictionary;
  }

  // The bucket count of a new dictionary after `count` additions.
  static int32_t HashSizeAfterAdds(size_t count) {
    int32_t hashSize = 0;
    for (size_t added = 0; added < count; ++added) hashSize = SizeBeforeAdding(hashSize, added);
    return hashSize;
  }

  V* Find(const K& key) {
    for (Entry& entry : entries_) {
      if (entry.key == key) return &entry.value;
    }
    return nullptr;
  }
  const V* Find(const K& key) const { return const_cast<RecordDictionary*>(this)->Find(key); }
  bool ContainsKey(const K& key) const { return Find(key) != nullptr; }

  // Adds an entry for a key that is not present yet (std::invalid_argument otherwise).
  V& Add(K key, V value) {
    if (Find(key)) throw std::invalid_argument("the key is present already");
    V& added = Insert(Entry{std::move(key), std::move(value)});
    version_ = static_cast<int32_t>(static_cast<uint32_t>(version_) + 1u);
    return added;
  }

  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }

  int32_t Version() const { return version_; }
  int32_t HashSize() const { return hashSize_; }

  friend bool operator==(const RecordDictionary&, const RecordDictionary&) = default;

 private:
  // The bucket count once one more entry joins `count` entries in `hashSize` buckets.
  static int32_t SizeBeforeAdding(int32_t hashSize, size_t count) {
    if (hashSize == 0) return HashPrimeAtLeast(0);
    if (count == static_cast<size_t>(hashSize)) return ExpandedHashPrime(hashSize);
    return hashSize;
  }

  V& Insert(Entry entry) {
    hashSize_ = SizeBeforeAdding(hashSize_, entries_.size());
    entries_.push_back(std::move(entry));
    return entries_.back().value;
  }

  std::deque<Entry> entries_;
  int32_t version_ = 0;
  int32_t hashSize_ = 0;
};

}  // namespace velkora
