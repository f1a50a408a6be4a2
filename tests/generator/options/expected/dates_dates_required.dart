class Demo {
  List<DemoValue> value;

  Demo({required this.value});

  factory Demo.fromJson(List<dynamic> json) =>
      Demo(value: json.map((e) => DemoValue.fromJson(e)).toList());

  List<dynamic>? toJson() {
    return value.map((e) => e.toJson()).toList();
  }
}

class DemoValue {
  DateTime created;
  DateTime? updated;
  String badMonth;
  String dayOnly;
  String word;
  String mixed;

  DemoValue({
    required this.created,
    this.updated,
    required this.badMonth,
    required this.dayOnly,
    required this.word,
    required this.mixed,
  });

  factory DemoValue.fromJson(Map<String, dynamic> json) => DemoValue(
    created: DateTime.parse(json['created']),
    updated: json['updated'] != null ? DateTime.parse(json['updated']) : null,
    badMonth: json['bad_month'].toString(),
    dayOnly: json['day_only'].toString(),
    word: json['word'].toString(),
    mixed: json['mixed'].toString(),
  );

  Map<String, dynamic> toJson() {
    return {
      'created': created.toIso8601String(),
      'updated': updated?.toIso8601String(),
      'bad_month': badMonth,
      'day_only': dayOnly,
      'word': word,
      'mixed': mixed,
    };
  }
}
