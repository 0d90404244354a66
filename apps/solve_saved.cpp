#include "apps/solve_saved.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstring>
#include <optional>

namespace {

// Longer than any line a run writes: such a line is refused before it is read whole.
constexpr size_t longestLine = 512;

// The lines of a file, each without its end (LF or CR LF).
class LineReader {
 public:
  explicit LineReader(int fd) : fd(fd) {}
  // 1 a line, 0 the end, -1 a read error (errno), -2 a line too long. ended: it had its LF.
  int Next(std::string& line, bool& ended);

 private:
  int fd;
  char buffer[65536];
  size_t at = 0, end = 0;
};

int LineReader::Next(std::string& line, bool& ended) {
  line.clear();
  for (;;) {
    if (at == end) {
      ssize_t got = read(fd, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) return -1;
      if (got == 0) {
        ended = false;
        return line.empty() ? 0 : 1;
      }
      at = 0;
      end = static_cast<size_t>(got);
    }
    const char* start = buffer + at;
    const char* lf = static_cast<const char*>(std::memchr(start, '\n', end - at));
    size_t take = lf ? static_cast<size_t>(lf - start) : end - at;
    if (line.size() + take > longestLine + 1) return -2;
    line.append(start, take);
    at += take;
    if (lf != nullptr) {
      ++at;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.size() > longestLine) return -2;
      ended = true;
      return 1;
    }
  }
}

// The run being read: its record and range, the deals so far, and the summary lines it must end
// with once one begins.
struct OpenRun {
  RunRecord record;
  uint64_t first = 0, last = 0;
  uint64_t lineNumber = 0;  // of its record
  uint64_t next = 0;        // the deal its next line must be
  Tally tally{2, 1};
  std::string expected;     // the summary lines not yet met
  bool summarized = false;  // its summary began
  bool done = false;        // and ended with the peak memory
};

struct Span {
  uint64_t first, last;
  std::string where;
};

struct Reading {
  explicit Reading(SavedRuns& into) : saved(into) {}
  SavedRuns& saved;
  bool recorded = false;  // saved.record holds the first run's
  std::string firstWhere;
  std::vector<Span> spans;
  std::string path;
  uint64_t number = 0;
  std::optional<OpenRun> run;
};

std::string Where(const Reading& r, uint64_t number) {
  return r.path + ": line " + std::to_string(number);
}

void Close(Reading& r) {
  if (!r.run) return;
  OpenRun& run = *r.run;
  uint64_t count = run.next - run.first;
  if (count > 0) r.spans.push_back({run.first, run.next - 1, Where(r, run.lineNumber)});
  if (run.next <= run.last) {
    std::string done = count == 0 ? "no deal" : "deals " + std::to_string(run.first) + ".." + std::to_string(run.next - 1);
    r.saved.notes.push_back(Where(r, run.lineNumber) + ": the run of deals " + std::to_string(run.first) + ".." +
                            std::to_string(run.last) + " stopped with " + done + " (" + std::to_string(count) +
                            " deals); the rest is " + std::to_string(run.next) + ".." + std::to_string(run.last));
  }
  r.saved.tally.Merge(run.tally);
  r.run.reset();
}

// What a record does not share with the first run's, at where.
std::string Difference(const RunRecord& run, const RunRecord& first, const std::string& where) {
  if ((run.deepLimit != 0) != (first.deepLimit != 0)) {
    return run.deepLimit != 0 ? "a deep search, where the run at " + where + " is a plain one"
                              : "a plain search, where the run at " + where + " is a deep one";
  }
  const char* what = run.version != first.version ? "version"
                     : run.rule != first.rule     ? "rule"
                     : run.budget != first.budget ? "budget"
                     : run.deepLimit != first.deepLimit ? "deep limit"
                     : run.tableMb != first.tableMb     ? "table"
                                                        : "search";
  return std::string("searched under another ") + what + " than the run at " + where;
}

bool Begin(Reading& r, const std::string& line, std::string& why) {
  OpenRun run;
  if (!ParseRunLine(line, run.record, run.first, run.last)) {
    why = r.run ? "not a line that a run writes"
                 : "not the record a run begins with (run of parvenna-solve VERSION: deals ...)";
    return false;
  }
  if (!r.recorded) {
    r.saved.record = run.record;
    r.saved.tally = Tally(run.record.rule, run.record.budget, run.record.deepLimit);
    r.firstWhere = Where(r, r.number);
    r.recorded = true;
  } else if (!(run.record == r.saved.record)) {
    why = Difference(run.record, r.saved.record, r.firstWhere);
    return false;
  }
  Close(r);
  run.lineNumber = r.number;
  run.next = run.first;
  run.tally = Tally(run.record.rule, run.record.budget, run.record.deepLimit);
  r.run = std::move(run);
  return true;
}

bool Deal(OpenRun& run, const std::string& line, std::string& why) {
  DealResult d;
  if (!ParseDealLine(line, d)) {
    why = "not a deal's line as a run writes it";
  } else if (d.deal != run.next) {
    why = "deal " + std::to_string(d.deal) + " where the run's next is deal " + std::to_string(run.next);
  } else if (d.deal > run.last) {
    why = "deal " + std::to_string(d.deal) + " past the run's last, " + std::to_string(run.last);
  } else if (d.nodes > MostNodes(run.record)) {
    why = run.record.deepLimit != 0 ? "more positions than the deep rounds' budgets" : "more positions than the budget";
  } else {
    run.tally.Count(d);
    ++run.next;
    return true;
  }
  return false;
}

// A run's peak as "%.1f" writes it; more digits than any memory has are refused before they are
// read as a number.
constexpr size_t mostPeakDigits = 12;

bool Peak(OpenRun& run, const std::string& line) {
  const std::string start = "peak memory ", end = " MB";
  if (line.size() <= start.size() + end.size() || line.rfind(start, 0) != 0 ||
      line.compare(line.size() - end.size(), end.size(), end) != 0) {
    return false;
  }
  std::string figure = line.substr(start.size(), line.size() - start.size() - end.size());
  size_t dot = figure.find('.');
  if (dot == 0 || dot == std::string::npos || dot > mostPeakDigits || dot + 2 != figure.size() ||
      figure.find_first_not_of("0123456789.") != std::string::npos || (figure[0] == '0' && dot > 1)) {
    return false;
  }
  run.tally.NotePeak(std::stod(figure));
  return true;
}

// A summary line: each must be what the run's own deal lines make, then its peak memory.
bool Summary(OpenRun& run, const std::string& line, std::string& why) {
  if (!run.summarized) {
    run.summarized = true;
    run.expected = run.tally.Figures();
  }
  if (run.expected.empty()) {
    run.done = Peak(run, line);
    if (!run.done) why = "not the peak memory that ends a run's summary";
    return run.done;
  }
  size_t lf = run.expected.find('\n');
  if (run.expected.compare(0, lf, line) != 0) {
    why = "not the summary that the run's deal lines make: " + run.expected.substr(0, lf);
    return false;
  }
  run.expected.erase(0, lf + 1);
  return true;
}

bool Take(Reading& r, const std::string& line, std::string& why) {
  if (!r.run || r.run->done || line.rfind("run of ", 0) == 0) {
    if (r.run && r.run->summarized && !r.run->done) {
      why = "a run's summary cut short";
      return false;
    }
    return Begin(r, line, why);
  }
  OpenRun& run = *r.run;
  if (!run.summarized && line.rfind("deal ", 0) == 0) return Deal(run, line, why);
  return Summary(run, line, why);
}

bool ReadFile(Reading& r, std::string& error) {
  int fd = open(r.path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = r.path + ": " + std::strerror(errno);
    return false;
  }
  LineReader lines(fd);
  std::string line, why;
  bool ended = false;
  int got = 0;
  r.number = 0;
  while ((got = lines.Next(line, ended)) == 1) {
    ++r.number;
    // A stopped run may leave its last line cut short: it is left out, as it was never whole.
    if (!ended) {
      r.saved.notes.push_back(Where(r, r.number) + ": cut short, left out");
      break;
    }
    if (!Take(r, line, why)) break;
  }
  int readError = errno;
  close(fd);
  if (got == -1) error = r.path + ": " + std::strerror(readError);
  if (got == -2) error = Where(r, r.number + 1) + ": longer than any line a run writes";
  if (!why.empty()) error = Where(r, r.number) + ": " + why;
  // A run stopped before its record leaves nothing.
  if (error.empty() && r.number == 0) r.saved.notes.push_back(r.path + ": empty, no run");
  if (error.empty() && r.run && r.run->summarized && !r.run->done) {
    r.saved.notes.push_back(Where(r, r.number) + ": a run's summary cut short");
  }
  if (error.empty()) Close(r);
  return error.empty();
}

// Pieces of one range must not share a deal.
bool Disjoint(std::vector<Span>& spans, std::string& error) {
  std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.first < b.first; });
  for (size_t k = 1; k < spans.size(); ++k) {
    if (spans[k].first > spans[k - 1].last) continue;
    error = spans[k].where + ": deal " + std::to_string(spans[k].first) + " counted before, by the run at " +
            spans[k - 1].where;
    return false;
  }
  return true;
}

}  // namespace

bool ReadSavedRuns(const std::vector<std::string>& paths, SavedRuns& saved, std::string& error) {
  Reading r(saved);
  for (const std::string& path : paths) {
    r.path = path;
    if (!ReadFile(r, error)) return false;
  }
  if (!r.recorded) {
    error = paths.back() + ": no run";
    return false;
  }
  return Disjoint(r.spans, error);
}
