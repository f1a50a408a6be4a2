class Demo {
  List<DemoValue>? value;

  Demo({this.value});

  Demo.fromJson(List<dynamic> json) {
    value = json.map((e) => DemoValue.fromJson(e)).toList();
  }

  List<dynamic>? toJson() {
    return value?.map((e) => e.toJson()).toList();
  }
}

class DemoValue {
  DateTime? created;
  DateTime? updated;
  String? badMonth;
  String? dayOnly;
  String? word;
  String? mixed;

  DemoValue({
    this.created,
    this.updated,
    this.badMonth,
    this.dayOnly,
    this.word,
    this.mixed,
  });

  DemoValue.fromJson(Map<String, dynamic> json) {
    created = json['created'] != null ? DateTime.parse(json['created']) : null;
    updated = json['updated'] != null ? DateTime.parse(json['updated']) : null;
    badMonth = json['bad_month']?.toString();
    dayOnly = json['day_only']?.toString();
    word = json['word']?.toString();
    mixed = json['mixed']?.toString();
  }

  Map<String, dynamic> toJson() {
    return {
      'created': created?.toIso8601String(),
      'updated': updated?.toIso8601String(),
      'bad_month': badMonth,
      'day_only': dayOnly,
      'word': word,
      'mixed': mixed,
    };
  }
}
